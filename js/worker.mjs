// A browser's search worker (new Worker(..., { type: 'module' })).
import { serve } from './serve.mjs';

serve({
  listen: (handle) => self.addEventListener('message', (event) => handle(event.data)),
  post: (message) => self.postMessage(message),
});
