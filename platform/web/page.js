// The page's side of the game, run before it starts: the stored files in
// IndexedDB, the canvas at the page's size, downloads, mail links, the
// browser's back button, the motion sensor and the page being hidden.
(function () {
  var STORAGE = '/storage';
  var params = new URLSearchParams(window.location.search);

  // Driven by hand, the browser tests step the frames themselves.
  Module.platteryDrivenByHand = params.get('drive') === 'hand';

  // ?seed=N fixes the game's random numbers, as PLATTERY_SEED does on the desktop.
  var seed = params.get('seed');
  if (seed && /^[0-9]+$/.test(seed)) {
    Module.preRun = [].concat(Module.preRun || [], [function () { ENV.PLATTERY_SEED = seed; }]);
  }

  // ---- frame: the page's size at start-up, in CSS pixels. The canvas
  // keeps the page's size (CSS); SDL gives it the page's device pixels and
  // follows later changes, and the director keeps the whole design area in
  // view, centred, as the screen adapter's rules ask.
  var frame = null;
  Module.platteryFrame = function () {
    if (!frame) frame = [Math.max(64, Math.round(window.innerWidth)), Math.max(64, Math.round(window.innerHeight))];
    return frame;
  };

  // ---- stored files: read before the game starts, written back after every
  // change. A write the browser refuses (site data blocked, the quota full,
  // an aborted transaction) or that never answers fails that save, and the
  // next change is written again from scratch.
  var SYNC_TIME_LIMIT = 20000;
  var kept = true;          // false: there is no IndexedDB to keep files in
  var syncing = false, again = false, queued = false, waiting = [], round = 0, lastOk = true;
  var cannotKeep = 'This browser does not let Plattery keep anything: the game plays, ' +
                   'but favourites and settings are gone when the page closes.';
  function finishSync(err) {
    syncing = false;
    lastOk = !err;
    if (err) {
      console.error('plattery: the stored files could not be saved: ' + err);
      waiting.forEach(function (w) { w.ok = false; });
    }
    if (again) { again = false; sync(); return; }
    if (!queued) waiting.splice(0).forEach(function (w) { w.done(w.ok); });
  }
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    var mine = ++round;
    var timer = setTimeout(function () {
      if (mine === round) { round++; finishSync('no answer from the browser\'s storage'); }
    }, SYNC_TIME_LIMIT);
    try {
      FS.syncfs(false, function (err) {
        if (mine !== round) return;  // given up on already
        clearTimeout(timer);
        round++;
        finishSync(err);
      });
    } catch (e) {
      clearTimeout(timer);
      round++;
      finishSync(e);
    }
  }
  function changed(path) {
    if (!kept || typeof path !== 'string' || path.indexOf(STORAGE + '/') !== 0 || queued) return;
    queued = true;  // one sync for the changes of one task
    setTimeout(function () { queued = false; sync(); }, 0);
  }
  // Calls done(ok) once every change so far is in IndexedDB, ok false when
  // a write since (or the last one, when nothing is under way) was refused.
  function whenWritten(done) {
    if (!kept) { done(false); return; }
    if (!syncing && !queued) { done(lastOk); return; }
    waiting.push({ done: done, ok: true });
  }
  Module.platteryStorageIdle = function () {
    return new Promise(function (resolve) { whenWritten(function () { resolve(); }); });
  };
  // The game asks before it says a favourite is kept.
  Module.platteryKeep = function (ticket) {
    whenWritten(function (ok) { Module._plattery_kept(ticket, ok ? 1 : 0); });
  };
  Module.platteryKeepsFiles = function () { return kept; };
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }
  function watchStorage() {
    watch('close', function (stream) { return (stream.flags & 3) ? stream.path : null; });
    ['unlink', 'rmdir', 'mkdir', 'truncate'].forEach(function (name) {
      watch(name, function (path) { return path; });
    });
    watch('rename', function (from, to) { return to; });
  }
  function hasIndexedDB() {
    try { return !!window.indexedDB; } catch (e) { return false; }  // blocked site data throws
  }
  // Without IndexedDB the folder lives in memory only: the game plays and
  // says that nothing can be kept.
  function playWithoutKeeping(why) {
    if (why) console.warn('plattery: no storage to keep files in: ' + why);
    kept = false;
    Plattery.cannotKeep(cannotKeep);
  }
  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir(STORAGE);
    if (!hasIndexedDB()) { playWithoutKeeping(''); return; }
    FS.mount(IDBFS, {}, STORAGE);
    addRunDependency('plattery-storage');
    var started = false;
    function go(err) {
      if (started) return;
      started = true;
      if (err) {
        FS.unmount(STORAGE);
        playWithoutKeeping(String(err));
      } else {
        watchStorage();
      }
      removeRunDependency('plattery-storage');
    }
    setTimeout(function () { go('no answer from the browser\'s storage'); }, SYNC_TIME_LIMIT);
    try {
      FS.syncfs(true, function (err) { go(err); });
    } catch (e) {
      go(e);
    }
  });
  // ---- the content beyond the loading screen: fetched once the game runs,
  // while the loading animation plays; the game is told when it is all there.
  var contentHere = false, contentWaits = [];
  Module.platteryContentReady = function () {
    return new Promise(function (resolve) { if (contentHere) resolve(); else contentWaits.push(resolve); });
  };
  function fetchTheRest() {
    var script = document.createElement('script');
    script.src = Module.locateFile('plattery-rest.js', '');
    var before = Module.monitorRunDependencies;
    Module.monitorRunDependencies = function (left) {
      if (before) before(left);
      if (left !== 0 || contentHere) return;
      contentHere = true;
      Module._plattery_content_ready();
      contentWaits.splice(0).forEach(function (resolve) { resolve(); });
    };
    document.body.appendChild(script);
  }
  Module.postRun = (Module.postRun || []).concat(function () {
    Module.platteryReady = true;  // main has run: the game is on the canvas
    fetchTheRest();
  });

  // ---- album and e-mail
  Module.platteryDownload = function (path) {
    var data;
    try { data = FS.readFile(path); } catch (e) { return false; }
    var name = path.split('/').pop();
    var type = /\.jpe?g$/i.test(name) ? 'image/jpeg' : 'image/png';
    var url = URL.createObjectURL(new Blob([data], { type: type }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return true;
  };
  Module.platteryMails = [];  // every mail link opened, for the tests
  Module.platteryMail = function (subject, body) {
    var link = 'mailto:?subject=' + encodeURIComponent(subject) +
               '&body=' + encodeURIComponent(body);
    Module.platteryMails.push(link);
    var a = document.createElement('a');
    a.href = link;
    a.click();
  };

  // ---- the browser's back is the device's back key; the page stays
  history.pushState({ plattery: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ plattery: true }, '');
    if (Module._plattery_back) Module._plattery_back();
  });

  // ---- a hidden page is an app in the background
  document.addEventListener('visibilitychange', function () {
    if (Module._plattery_visibility) Module._plattery_visibility(document.hidden ? 1 : 0);
  });

  // ---- the motion sensor, where the browser grants it (Space otherwise)
  var G = 9.80665;
  function listenMotion() {
    window.addEventListener('devicemotion', function (e) {
      var a = e.accelerationIncludingGravity;
      if (!a || a.x === null || !Module._plattery_motion) return;
      // The browser reports the push against gravity; the engine, gravity.
      Module._plattery_motion(-a.x / G, -a.y / G, -a.z / G);
    });
  }
  if (typeof DeviceMotionEvent !== 'undefined') {
    if (typeof DeviceMotionEvent.requestPermission === 'function') {
      // Asked for once, on the first touch, as the browser demands.
      window.addEventListener('touchend', function ask() {
        window.removeEventListener('touchend', ask);
        DeviceMotionEvent.requestPermission().then(function (answer) {
          if (answer === 'granted') listenMotion();
        }, function () {});
      });
    } else {
      listenMotion();
    }
  }

  // ---- the end of the game: a new one at a tap
  Module.platteryEnded = function () {
    var note = document.getElementById('ended');
    if (note) note.style.display = 'flex';
  };
})();
