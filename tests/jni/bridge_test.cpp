// The JNI bridge in a real JVM: the Java side is a recorder with the app's
// class, method names and signatures (java/), the native entries are
// resolved by the JVM from the bridge library.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CFSystemFunction.h"
#include "ST_SystemFunction_Android/JNIHelper.h"
#include "ST_SystemFunction_Android/STSystemFunction.h"
#include "ST_SystemFunction_Android/SystemFunctionManager.h"
#include "engine/platform/Image.h"
#include "support/StderrCapture.h"
#include "support/jni/JavaTestVm.h"

// Runs the native system-function classes against a real JVM and compares two records: the calls
// the Java recorder saw, and the lines the bridge wrote to stderr. SetUp hands over the VM,
// registers a Java object through nativeInit and empties the call record. A test then calls
// CFSystemFunction or STSystemFunction and reads the record back with takeCalls. The registration
// belongs to the SystemFunctionManager instance and not to the fixture, so a test that destroys or
// replaces it affects later bridge calls until the next nativeInit. The entry declared here lets a
// test pass in an object of a class other than the app's.
extern "C" JNIEXPORT void JNICALL Java_com_common_android_jni_STSystemFunction_nativeInit(JNIEnv*,
                                                                                          jobject);

namespace {

// Start of each bridge error line. The expected messages in the tests are written without it.
const char kBridgeLine[] = "E/from jni: ";
// The sandwich is U+1F96A: four bytes in standard UTF-8, but the surrogate pair D83E DD6A in a
// Java string. JNI's own string functions use modified UTF-8, which spells that pair in six bytes,
// so the text shows whether the conversion is right in both directions.
const std::string kText = "Käsebrot – 🥪 「三明治」";  // beyond ASCII and beyond 16 bits

using Calls = std::vector<std::string>;

// One bridge call and its expected trace. The recorder writes a call as the Java method name
// followed by its arguments, joined with bars: sendEmail("a", "b") becomes "sendMailByIntent|a|b",
// and an empty argument leaves two bars side by side.
struct Row {
  const char* what;
  std::function<void()> call;
  Calls expected;  // what the Java side records
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers and the failing method are set outside the fixture's own members, so both are put
    // back to known values before each test.
    javatest::answer("/storage/emulated/0", false, true, 2.5f);
    javatest::failIn("");
    activity_ = javatest::newObject("com/common/android/LaunchActivity");
    java_ = javatest::newObject("com/common/android/jni/STSystemFunction");
    // A fatal failure in SetUp keeps the test body from running, so no test works with a null
    // object.
    ASSERT_TRUE(activity_ && java_);
    StderrCapture quiet;
    // The activity's entry hands over the VM; the second one registers the object that receives
    // the later calls. Neither may log an error.
    javatest::callVoid(activity_, "nativeInit");
    javatest::callVoid(java_, "nativeInit");
    ASSERT_EQ(quiet.linesStartingWith(kBridgeLine), Calls{});
    // Empties the record, so that each test compares only the calls it makes itself.
    javatest::takeCalls();
  }

  void TearDown() override {
    // The destroy call needs a valid java_, so it comes before the references are released.
    // newObject hands out global references, which the caller has to delete.
    javatest::callVoid(java_, "nativeDestroy");
    javatest::env()->DeleteGlobalRef(java_);
    javatest::env()->DeleteGlobalRef(activity_);
  }

  jobject activity_ = nullptr;
  jobject java_ = nullptr;
};

TEST_F(BridgeTest, LaunchActivityHandsOverTheVm) {
  JavaVM* vm = nullptr;
  javatest::env()->GetJavaVM(&vm);
  EXPECT_EQ(JNIHelper::getJavaVM(), vm);
  EXPECT_EQ(JNIHelper::getJNIEnv(), javatest::env());  // already attached: same environment

  StderrCapture err;
  // A null VM must be refused with exactly one message.
  EXPECT_FALSE(JNIHelper::init(nullptr));
  EXPECT_EQ(err.linesStartingWith(kBridgeLine), Calls{"get JavaVM Failed!"});
  EXPECT_EQ(JNIHelper::getJavaVM(), vm);  // a failed hand-over keeps the VM it had
}

TEST_F(BridgeTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
  CFSystemFunction cf;
  STSystemFunction st;
  // The lambdas hold cf and st by reference, so both are declared before the table and outlive it.
  // The Java name can differ from the C++ one: rating and rateUs both arrive as "rating", and the
  // two classes differ on makeToast, which reaches Java only through STSystemFunction.
  const std::vector<Row> rows = {
      {"CF sendEmail",
       [&] { cf.sendEmail(kText, "body\nline 2"); },
       {"sendMailByIntent|" + kText + "|body\nline 2"}},
      {"CF popAlertDialog", [&] { cf.popAlertDialog(kText); }, {"popAlertDialog|" + kText}},
      {"CF makeToast does nothing", [&] { cf.makeToast(kText); }, {}},
      {"CF showPrivacy does nothing", [&] { cf.showPrivacy(); }, {}},
      {"CF showMoreGame", [&] { cf.showMoreGame(); }, {"showMoreGame"}},
      {"CF go2MarketDetail",
       [&] { cf.go2MarketDetail("com.example.plattery"); },
       {"go2MarketDetail|com.example.plattery"}},
      {"CF rating", [&] { cf.rating(); }, {"rating"}},
      {"CF rateUs", [&] { cf.rateUs(); }, {"rating"}},
      {"CF contactUs", [&] { cf.contactUs(); }, {"contactUs"}},
      {"CF sendEmailAndAssetPic",
       [&] { cf.sendEmailAndAssetPic("s", kText, "images/a.png"); },
       {"sendEmailAndAssetPic|s|" + kText + "|images/a.png"}},
      {"CF sendEmailAndFilePic",
       [&] { cf.sendEmailAndFilePic("Check out the Plattery", "", "/sd/Plattery.png"); },
       {"sendEmailAndFilePic|Check out the Plattery||/sd/Plattery.png"}},
      {"CF showNewsBlast", [&] { cf.showNewsBlast(kNewsBlastModeDefault); }, {"newsBlast"}},
      {"CF endSession", [&] { cf.endSession(); }, {"endSession"}},
      {"CF refreshDCIM",
       [&] { cf.refreshDCIM("/sd/Plattery/1.jpg"); },
       {"refreshDCIM|/sd/Plattery/1.jpg"}},
      {"ST makeToast", [&] { st.makeToast(kText); }, {"makeToast|" + kText}},
      {"ST sendEmail", [&] { st.sendEmail("a", "b"); }, {"sendMailByIntent|a|b"}},
      {"ST doNewsBlast", [&] { st.doNewsBlast(); }, {"newsBlast"}},
      {"ST refreshDCIM", [&] { st.refreshDCIM(kText); }, {"refreshDCIM|" + kText}},
  };
  for (const Row& row : rows) {
    StderrCapture err;
    row.call();
    // takeCalls also empties the record, so a row never sees the calls of the row before it.
    EXPECT_EQ(javatest::takeCalls(), row.expected) << row.what;
    EXPECT_EQ(err.linesStartingWith(kBridgeLine), Calls{}) << row.what;
    // With an exception pending, most JNI functions may not be called, so one left behind would
    // spoil the next row.
    javatest::expectNoPendingException();
  }
}

TEST_F(BridgeTest, QueriesReturnWhatJavaAnswers) {
  struct Answer {
    std::string path;
    bool network, tablet;
    float density;
  };
  // The second answer differs from the first in every field, and network and tablet are opposite
  // within each. A constant result or a mix-up of the two flags therefore fails.
  for (const Answer& a : {Answer{"/storage/emulated/0", false, true, 2.5f},
                          Answer{"/sdcard/" + kText, true, false, 0.75f}}) {
    javatest::answer(a.path, a.network, a.tablet, a.density);
    CFSystemFunction cf;
    EXPECT_EQ(cf.getSDCardPath(), a.path);
    EXPECT_EQ(cf.checkNetworkAvailable(), a.network);
    EXPECT_EQ(cf.isTablet(), a.tablet);
    EXPECT_FLOAT_EQ(cf.densityScale(), a.density);
    EXPECT_EQ(STSystemFunction().getSdCardPath(), a.path);
    // The path appears twice because each class asks Java anew; a cached answer would shorten this
    // list.
    EXPECT_EQ(javatest::takeCalls(), (Calls{"getSdCardPath", "checkNetworkAvailable",
                                            "isTabletAvailable", "densityScale", "getSdCardPath"}));
  }
}

TEST_F(BridgeTest, ShowNewsBlastLogsItsSignature) {
  StderrCapture err;
  CFSystemFunction().showNewsBlast(kNewsBlastModeDefault);
  // This line does not carry the bridge's error prefix, so the whole captured text is searched.
  EXPECT_NE(err.finish().find("CFSystemFunction::showNewsBlast(NewsBlastMode)"), std::string::npos)
      << err.finish();
  EXPECT_EQ(javatest::takeCalls(), Calls{"newsBlast"});
}

// A phone has the maker's other games: the home screen shows the button,
// whose press reaches the Java part as ever.
TEST_F(BridgeTest, APhoneHasMoreGamesToShow) {
  CFSystemFunction cf;
  EXPECT_TRUE(cf.hasMoreGames());
  EXPECT_EQ(javatest::takeCalls(), Calls{}) << "asking costs no call into Java";
  cf.showMoreGame();
  EXPECT_EQ(javatest::takeCalls(), Calls{"showMoreGame"});
}

TEST_F(BridgeTest, CallsFromAnotherThreadAttachItAsNativeThread) {
  // The new thread has no JNI environment of its own. The bridge has to attach it during the call,
  // under the name checked below.
  std::thread worker([] {
    CFSystemFunction().showMoreGame();
    // The bridge never detaches; a test thread must before it ends.
    JNIHelper::getJavaVM()->DetachCurrentThread();
  });
  // Joining first makes sure the call is complete before the record is read.
  worker.join();
  EXPECT_EQ(javatest::takeCalls(), Calls{"showMoreGame"});
  EXPECT_EQ(javatest::lastThreadName(), "NativeThread");
}

TEST_F(BridgeTest, JavaExceptionIsClearedAndTheCallCountsAsFailed) {
  struct Case {
    const char* method;
    std::function<void()> call;
    const char* message;
  };
  CFSystemFunction cf;
  // Queries fall back to fixed values when Java throws: an empty path, a density of 0, and a
  // network that counts as available.
  const std::vector<Case> cases = {
      {"getSdCardPath", [&] { EXPECT_EQ(cf.getSDCardPath(), ""); },
       "SystemFunctionManager::getSdCardPath() failed!"},
      {"checkNetworkAvailable", [&] { EXPECT_TRUE(cf.checkNetworkAvailable()); },
       "SystemFunctionManager::checkNetworkAvailable() failed!"},
      {"densityScale", [&] { EXPECT_EQ(cf.densityScale(), 0.0f); },
       "SystemFunctionManager::densityScale() failed!"},
      {"sendMailByIntent", [&] { cf.sendEmail("a", "b"); },
       "SystemFunctionManager::sendEmail() failed!"},
  };
  for (const Case& c : cases) {
    javatest::failIn(c.method);
    StderrCapture err;
    c.call();
    EXPECT_EQ(err.linesStartingWith(kBridgeLine), Calls{c.message}) << c.method;
    javatest::expectNoPendingException();
    // The method was entered and recorded once before it threw, so the failure is not retried.
    EXPECT_EQ(javatest::takeCalls().size(), 1u) << c.method;
  }
  javatest::failIn("");
  cf.showMoreGame();  // the bridge still works afterwards
  EXPECT_EQ(javatest::takeCalls(), Calls{"showMoreGame"});
}

TEST_F(BridgeTest, SaveToAlbumWritesAJpegAndShowsItInTheGallery) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/plattery-album-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string storage = pattern;
  javatest::answer(storage, true, false, 1.0f);

  // Names from now on are taken already: the save must pick a free one.
  const long long now = static_cast<long long>(time(nullptr)) * 1000;
  mkdir((storage + "/Plattery").c_str(), 0755);
  // The clock is cut to whole seconds, so now lags by up to 999 ms. At 1700000000.400 the names
  // run from 1700000000000 to 1700000002999, about 2.6 s past the present, which leaves the save
  // time to run into them.
  for (long long ms = now; ms < now + 3000; ++ms) {
    if (FILE* f = fopen((storage + "/Plattery/" + std::to_string(ms) + ".jpg").c_str(), "w")) {
      fclose(f);
    }
  }

  std::vector<uint8_t> rgba(8 * 6 * 4, 200);
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(rgba.data(), 8, 6));
  // A list and not a single flag, so that a callback that comes twice, or has not come by the time
  // saveToAlbum returns, is noticed.
  std::vector<bool> results;
  CFSystemFunction().saveToAlbum(
      &image, [&](bool ok) { results.push_back(ok); }, "Plattery");
  ASSERT_EQ(results, std::vector<bool>{true});

  const Calls calls = javatest::takeCalls();
  // Fatal, because the entries are indexed next. The storage path is asked for first, and the
  // gallery is told of the file afterwards.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "getSdCardPath");
  const std::string prefix = "refreshDCIM|" + storage + "/Plattery/";
  ASSERT_EQ(calls[1].compare(0, prefix.size(), prefix), 0) << calls[1];
  const std::string name = calls[1].substr(prefix.size());
  // The first character that is no digit must be the dot of the extension. In "1700000003000.jpg",
  // 17 characters long, that is position 13, so a name with a suffix such as "_1" would fail.
  EXPECT_EQ(name.find_first_not_of("0123456789"), name.size() - 4) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
  // stoll stops at the dot and so reads only the number.
  EXPECT_GE(std::stoll(name), now);

  FILE* f = fopen((storage + "/Plattery/" + name).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[3] = {};
  EXPECT_EQ(fread(magic, 1, 3, f), 3u);
  fclose(f);
  // A JPEG starts with the marker FF D8, and the next marker begins with FF again.
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);
  EXPECT_EQ(magic[2], 0xFF);

  struct stat st;
  for (long long ms = now; ms < now + 3000; ++ms) {
    const std::string taken = storage + "/Plattery/" + std::to_string(ms) + ".jpg";
    if (taken == storage + "/Plattery/" + name) continue;
    ASSERT_EQ(stat(taken.c_str(), &st), 0);
    // The placeholders were created empty, so any length above zero means something was written
    // into one.
    ASSERT_EQ(st.st_size, 0) << taken << " was overwritten";
  }
  std::filesystem::remove_all(storage);
}

TEST_F(BridgeTest, SaveToAlbumWithoutUsableStorageReportsFailureAndWritesNothing) {
  char pattern[] = "/tmp/plattery-album-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // A regular file used as the storage folder: no directory can be made beneath it, whatever
  // rights the test runs with.
  const std::string file = std::string(pattern) + "/not-a-directory";
  fclose(fopen(file.c_str(), "w"));

  std::vector<uint8_t> rgba(4 * 4 * 4, 90);
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(rgba.data(), 4, 4));
  struct stat st;
  // With an empty storage path the album would become "/Plattery". The folder may already exist on
  // this machine, so its earlier state is kept for comparison.
  const bool rootAlbumExisted = stat("/Plattery", &st) == 0;
  for (const std::string& storage : {std::string(""), file}) {
    javatest::answer(storage, true, false, 1.0f);
    std::vector<bool> results;
    CFSystemFunction().saveToAlbum(
        &image, [&](bool ok) { results.push_back(ok); }, "Plattery");
    EXPECT_EQ(results, std::vector<bool>{false}) << "storage '" << storage << "'";
    // No refreshDCIM follows, since there is no new picture to show.
    EXPECT_EQ(javatest::takeCalls(), Calls{"getSdCardPath"}) << "storage '" << storage << "'";
  }
  EXPECT_EQ(stat("/Plattery", &st) == 0, rootAlbumExisted) << "wrote into the file-system root";
  std::filesystem::remove_all(pattern);
}

TEST_F(BridgeTest, WithoutTheJavaObjectEveryCallLogsItsFailureAndFallsBack) {
  javatest::callVoid(java_, "nativeDestroy");
  CFSystemFunction cf;
  STSystemFunction st;
  // The messages carry the manager's own function names and not the Java ones, hence
  // "Go2MarketDetail" and "ContactUs", and "rateUs" apart from "rating". The queries give the same
  // fallbacks as after an exception, and isTablet answers true.
  const std::vector<std::pair<std::function<void()>, std::string>> rows = {
      {[&] { cf.sendEmail("a", "b"); }, "sendEmail"},
      {[&] { cf.popAlertDialog("a"); }, "popAlertDialog"},
      {[&] { st.makeToast("a"); }, "makeToast"},
      {[&] { cf.showMoreGame(); }, "showMoreGame"},
      {[&] { cf.go2MarketDetail("p"); }, "Go2MarketDetail"},
      {[&] { cf.rating(); }, "rating"},
      {[&] { cf.contactUs(); }, "ContactUs"},
      {[&] { cf.sendEmailAndAssetPic("a", "b", "c"); }, "sendEmailAndAssetPic"},
      {[&] { cf.sendEmailAndFilePic("a", "b", "c"); }, "sendEmailAndFilePic"},
      {[&] { EXPECT_EQ(cf.getSDCardPath(), ""); }, "getSdCardPath"},
      {[&] { EXPECT_TRUE(cf.checkNetworkAvailable()); }, "checkNetworkAvailable"},
      {[&] { EXPECT_TRUE(cf.isTablet()); }, "isTabletAvailable"},
      {[&] { EXPECT_EQ(cf.densityScale(), 0.0f); }, "densityScale"},
      {[&] { cf.rateUs(); }, "rateUs"},
      {[&] { cf.showNewsBlast(kNewsBlastModeDefault); }, "doNewsBlast"},
      {[&] { cf.endSession(); }, "endSession"},
      {[&] { cf.refreshDCIM("/x.jpg"); }, "refreshDCIM"},
  };
  for (const auto& row : rows) {
    StderrCapture err;
    row.first();
    EXPECT_EQ(err.linesStartingWith(kBridgeLine),
              Calls{"SystemFunctionManager::" + row.second + "() failed!"});
  }
  EXPECT_EQ(javatest::takeCalls(), Calls{});
  javatest::callVoid(java_, "nativeInit");  // for TearDown's destroy
}

TEST_F(BridgeTest, AMissingMethodStopsRegistrationWithItsMessage) {
  // The number in UptoN tells how many look-ups succeed before the missing one: Upto3 passes
  // sendEmail, popAlertDialog and makeToast, then stops at showMoreGame. The table thus fixes the
  // order of the look-ups. JNI finds a method by name and signature together, so a wrong signature
  // ends like a missing method.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"plattery/test/Upto0", "get Method SendEmail id Failed!"},
      {"plattery/test/Upto1", "get Method popAlertDialog id Failed!"},
      {"plattery/test/Upto2", "get Method makeToast id Failed!"},
      {"plattery/test/Upto3", "get Method ShowMoreGame id Failed!"},
      {"plattery/test/Upto4", "get MethodGo2MarketDetail id Failed!"},
      {"plattery/test/Upto5", "get MethodRating id Failed!"},
      {"plattery/test/Upto6", "get MethodContactUs id Failed!"},
      {"plattery/test/Upto7", "get MethodSendEmailAndAssetPic id Failed!"},
      {"plattery/test/Upto8", "get MethodSendEmailAndFilePic id Failed!"},
      {"plattery/test/Upto9", "get MethodGetSdCardPath id Failed!"},
      {"plattery/test/Upto10", "get MethodCheckNetworkAvailable id Failed!"},
      {"plattery/test/Upto11", "get MethodIsTableAvailable id Failed!"},
      {"plattery/test/Upto12", "get MethodDensityScale id Failed!"},
      {"plattery/test/WrongDensity", "get MethodDensityScale id Failed!"},
      // The second look-up of "rating" cannot fail once the first succeeded.
      {"plattery/test/Upto13", "get MethodNewsBlast id Failed!"},
      {"plattery/test/Upto14", "get MethodEndSession id Failed!"},
      {"plattery/test/Upto15", "get MethodRefreshDCIM id Failed!"},
  };
  JNIEnv* env = javatest::env();
  for (const auto& c : cases) {
    jobject partial = javatest::newObject(c.first);
    ASSERT_NE(partial, nullptr);
    StderrCapture err;
    EXPECT_FALSE(SystemFunctionManager::getInstance()->init(env, partial)) << c.first;
    // A failed method look-up leaves a NoSuchMethodError pending, which init has to clear before
    // it returns.
    javatest::expectNoPendingException();
    CFSystemFunction().showMoreGame();  // nothing registered: the call fails
    // Exactly two lines: init stops at the first missing method, and the object registered in
    // SetUp is no longer used after the failed attempt.
    EXPECT_EQ(err.linesStartingWith(kBridgeLine),
              (Calls{c.second, "SystemFunctionManager::showMoreGame() failed!"}))
        << c.first;
    env->DeleteGlobalRef(partial);
  }

  // The same through the exported entry, as the Java side would call it.
  jobject partial = javatest::newObject("plattery/test/Upto15");
  StderrCapture err;
  // The entry returns nothing, so the logged message is the only sign of the failure.
  Java_com_common_android_jni_STSystemFunction_nativeInit(env, partial);
  javatest::expectNoPendingException();
  EXPECT_EQ(err.linesStartingWith(kBridgeLine), Calls{"get MethodRefreshDCIM id Failed!"});
  env->DeleteGlobalRef(partial);
  EXPECT_EQ(javatest::takeCalls(), Calls{});
}

TEST_F(BridgeTest, NoObjectGivesTheClassMessage) {
  StderrCapture err;
  // Only the class message may appear, which shows that no method look-up is tried without an
  // object.
  EXPECT_FALSE(SystemFunctionManager::getInstance()->init(javatest::env(), nullptr));
  EXPECT_EQ(err.linesStartingWith(kBridgeLine), Calls{"get STSystemFunction class Failed!"});
}

TEST_F(BridgeTest, TheBridgeKeepsItsOwnReferenceToTheObject) {
  jobject second = javatest::newObject("com/common/android/jni/STSystemFunction");
  // Registers a second object while the first is still registered, with no destroy in between.
  javatest::callVoid(second, "nativeInit");
  CFSystemFunction().rating();
  EXPECT_EQ(javatest::takeCalls(), Calls{"rating"});
  javatest::env()->DeleteGlobalRef(second);  // the bridge holds its own reference
  // The reference passed to a native method is valid only until that method returns, and the
  // test's own is now deleted. This call works only if the bridge made a global reference for
  // itself.
  CFSystemFunction().contactUs();
  EXPECT_EQ(javatest::takeCalls(), Calls{"contactUs"});
}

}  // namespace
