// The demo scripts' grammar (one command a line, '#' starts a comment), as
// the desktop's script runner reads it:
//   wait S | tap X Y | drag X1 Y1 X2 Y2 S | press X Y | move X Y | release
//   key back | shake | shot NAME | background | foreground | quit | mark NAME
// A mark names a point of the road for the desktop's checks; playing it does nothing.
const ARITY = { wait: 1, tap: 2, drag: 5, press: 2, move: 2, release: 0, shake: 0,
  background: 0, foreground: 0, quit: 0 };

export function parseScript(text) {
  const commands = [];
  text.split('\n').forEach((raw, i) => {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    const [verb, ...rest] = words;
    const line = i + 1;
    if (verb === 'shot' || verb === 'key' || verb === 'mark') {
      if (rest.length !== 1) throw new Error(`line ${line}: ${verb} takes one word`);
      commands.push({ verb, numbers: [], word: rest[0], line });
      return;
    }
    if (!(verb in ARITY)) throw new Error(`line ${line}: unknown command ${verb}`);
    const numbers = rest.map(Number);
    if (numbers.length !== ARITY[verb] || numbers.some((n) => !Number.isFinite(n)))
      throw new Error(`line ${line}: ${verb} takes ${ARITY[verb]} numbers`);
    commands.push({ verb, numbers, word: '', line });
  });
  return { commands };
}
