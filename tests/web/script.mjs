// The demo scripts' grammar (one command a line, '#' starts a comment), as
// the desktop's script runner reads it:
//   wait S | tap X Y | drag X1 Y1 X2 Y2 S | press X Y | move X Y | release
//   key back | shake | shot NAME | background | foreground | quit | mark NAME
// A mark names a point of the road for the desktop's checks; playing it does nothing.
// A place's coordinate may keep to an edge of the visible area: left+N or
// right-N for an x, bottom+N or top-N for a y (placedOn reads it on a screen).
const ARITY = { wait: 1, tap: 2, drag: 5, press: 2, move: 2, release: 0, shake: 0,
  background: 0, foreground: 0, quit: 0 };
const PLACES = { tap: 2, press: 2, move: 2, drag: 4 };
const EDGES = ['left', 'right', 'bottom', 'top'];
const SIDEWAYS = new Set(['left', 'right']);

// A number, or for coordinate `index` of a place an edge and a signed distance.
function readNumber(token, index, places) {
  const edge = EDGES.find((e) => token.startsWith(e));
  if (!edge) {
    const value = token.trim() === '' ? NaN : Number(token);
    if (!Number.isFinite(value)) throw new Error(`'${token}' is not a number`);
    return { value, edge: null };
  }
  if (index >= places) throw new Error(`'${token}' is not a number (only a place keeps to an edge)`);
  const isX = index % 2 === 0;
  if (isX && !SIDEWAYS.has(edge)) throw new Error(`'${token}' cannot be an x (x is from left or right)`);
  if (!isX && SIDEWAYS.has(edge)) throw new Error(`'${token}' cannot be a y (y is from bottom or top)`);
  const rest = token.slice(edge.length);
  const value = Number(rest);
  if (!/^[+-][0-9.]/.test(rest) || !Number.isFinite(value))
    throw new Error(`'${token}' is not a place (an edge and a distance, like right-60 or top-80)`);
  return { value, edge };
}

export function parseScript(text) {
  const commands = [];
  text.split('\n').forEach((raw, i) => {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    const [verb, ...rest] = words;
    const line = i + 1;
    if (verb === 'shot' || verb === 'key' || verb === 'mark') {
      if (rest.length !== 1) throw new Error(`line ${line}: ${verb} takes one word`);
      commands.push({ verb, numbers: [], edges: [], word: rest[0], line });
      return;
    }
    if (!(verb in ARITY)) throw new Error(`line ${line}: unknown command ${verb}`);
    let read;
    try {
      read = rest.map((token, index) => readNumber(token, index, PLACES[verb] || 0));
    } catch (e) {
      throw new Error(`line ${line}: ${e.message}`);
    }
    if (read.length !== ARITY[verb]) throw new Error(`line ${line}: ${verb} takes ${ARITY[verb]} numbers`);
    commands.push({ verb, numbers: read.map((r) => r.value), edges: read.map((r) => r.edge), word: '', line });
  });
  return { commands };
}

// The command with its edge places turned into layout points on `screen`,
// the visible area in layout units ({ x, y, width, height }).
export function placedOn(command, screen) {
  const edgeAt = { left: screen.x, right: screen.x + screen.width, bottom: screen.y, top: screen.y + screen.height };
  const numbers = command.numbers.map((n, i) => (command.edges[i] ? edgeAt[command.edges[i]] + n : n));
  return { ...command, numbers, edges: numbers.map(() => null) };
}
