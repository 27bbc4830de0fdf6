// The core, compiled once in the page and handed compiled to every worker.
// Served, its WebAssembly is a file of its own, compiled while it streams;
// from a file, which the browser does not let a page fetch, it comes as
// base64 in a script beside the page (backstory-wasm.js).
import { bind } from '../js/backstory.mjs';

const $ = (id) => document.getElementById(id);

function inlineBytes() {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'backstory-wasm.js';
    script.onload = () => {
      const text = window.backstoryWasm;
      delete window.backstoryWasm;
      if (typeof Uint8Array.fromBase64 === 'function') {
        resolve(Uint8Array.fromBase64(text));
        return;
      }
      const binary = atob(text);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
      resolve(bytes);
    };
    script.onerror = () => reject(new Error('backstory-wasm.js, beside the page, could not be read'));
    document.head.append(script);
  });
}

// Bytes compiled in the same task where the browser lets the page's thread
// (V8 compiles a function when it first runs), else the asynchronous way.
async function compiled(bytes) {
  try {
    return new WebAssembly.Module(bytes);
  } catch (error) {
    if (error instanceof WebAssembly.CompileError) throw error;
    return WebAssembly.compile(bytes);
  }
}

async function compile() {
  if (!/^https?:$/.test(location.protocol)) return compiled(await inlineBytes());
  const answer = fetch('backstory.wasm');
  try {
    return await WebAssembly.compileStreaming(answer);
  } catch (error) {
    if (error instanceof WebAssembly.CompileError) throw error;
    // A server that does not say application/wasm: the bytes all the same.
    const got = await answer;
    if (!got.ok) throw new Error(`backstory.wasm could not be read (${got.status})`);
    return compiled(new Uint8Array(await (await fetch('backstory.wasm')).arrayBuffer()));
  }
}

function instantiate(module) {
  return createBackstory({
    instantiateWasm(imports, receive) {
      let instance;
      try {
        instance = new WebAssembly.Instance(module, imports);
      } catch {
        WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
        return {};
      }
      receive(instance, module);
      return {};
    },
  });
}

// { module, api }: the compiled core and its calls.
export async function loadCore() {
  const module = await compile();
  return { module, api: bind(await instantiate(module)) };
}

// The workers' script: the core's glue and the page's own script, as the
// page holds them.
export const workerSource = () => `${$('backstory-glue').textContent}\n;\n${$('backstory-page').textContent}`;
