// The calculation core in WebAssembly, and the page's one way to it: hopvale-calc run in memory
// with the arguments and input it would be given on a command line, so that every text the page
// shows is hopvale-calc's own. Plain ES module; it runs in the page, in a worker and in node.
import HopvaleCore from './hopvale-core.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Core {
  constructor(module) {
    this.module = module;
    const at = module._hv_fields();
    const bytes = module.HEAPU8;
    let end = at;
    while (bytes[end] !== 0) end++;
    this.fields = JSON.parse(decoder.decode(bytes.subarray(at, end)));
  }

  // Copies bytes into the core's buffer; gives its address.
  put(bytes) {
    const at = this.module._hv_buffer(bytes.length);
    if (at === 0) throw new Error('the core has no memory left for this request');
    this.module.HEAPU8.set(bytes, at);
    return at;
  }

  // A text of a field of the given kind switched between the unit systems ('us', 'metric') as
  // the desktop's unit switch does, in the decimal mark.
  convert(quantity, from, to, mark, text) {
    const bytes = encoder.encode(text);
    this.put(bytes);
    const system = (units) => (units === 'metric' ? 1 : 0);
    const size = this.module._hv_convert(quantity, system(from), system(to), mark.charCodeAt(0), bytes.length);
    const at = this.module._hv_buffer(size);
    return decoder.decode(this.module.HEAPU8.subarray(at, at + size));
  }

  // Runs hopvale-calc over args (an array of texts, after the program's name) and input (the
  // standard input, a text); gives back its exit status and what it wrote.
  run(args, input = '') {
    const parts = args.map((arg) => encoder.encode(arg));
    const stdin = encoder.encode(input);
    let size = stdin.length;
    for (const part of parts) size += part.length + 1;
    const at = this.module._hv_buffer(size);
    if (at === 0) throw new Error('the core has no memory left for this request');
    // HEAPU8 is looked up after every call that may grow the memory.
    let heap = this.module.HEAPU8;
    let to = at;
    for (const part of parts) {
      heap.set(part, to);
      to += part.length;
      heap[to++] = 0;
    }
    heap.set(stdin, to);
    const status = this.module._hv_run(parts.length, size);
    const outSize = this.module._hv_output_size();
    const errSize = this.module._hv_errors_size();
    const result = this.module._hv_buffer(outSize + errSize);
    heap = this.module.HEAPU8;
    return {
      status,
      out: decoder.decode(heap.subarray(result, result + outSize)),
      err: decoder.decode(heap.subarray(result + outSize, result + outSize + errSize)),
    };
  }

  // The common options of a run: the unit system and the decimal mark.
  static systemArgs(units, mark) {
    return [`--units=${units}`, `--decimal-mark=${mark}`];
  }

  // The volumes over many rows of the eleven input texts at once, as `hopvale-calc --batch`
  // reads them: one output row of 17 TAB-separated columns per row.
  volumesBatch(units, mark, rows) {
    const input = rows.map((texts) => texts.join('\t')).join('\n') + '\n';
    return this.run(['--batch', ...Core.systemArgs(units, mark)], input);
  }

  // One run of the volumes: the fifteen result texts (empty where the run did not reach them)
  // and the failure's kind and message (empty when it did not fail).
  volumes(units, mark, texts) {
    const { out } = this.volumesBatch(units, mark, [texts]);
    const columns = out.replace(/\n$/, '').split('\t');
    const count = this.fields.volumes.results.length;
    return {
      results: columns.slice(0, count),
      failureKind: columns[count] ?? '',
      failureMessage: columns.slice(count + 1).join('\t'),
    };
  }
}

// Loads the module (options go to emscripten's loader, e.g. the wasm's bytes in node).
export async function loadCore(options = {}) {
  return new Core(await HopvaleCore(options));
}
