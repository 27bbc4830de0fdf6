// Node's search worker (worker_threads).
import { parentPort } from 'node:worker_threads';
import { serve } from './serve.mjs';

serve({
  listen: (handle) => parentPort.on('message', handle),
  post: (message) => parentPort.postMessage(message),
});
