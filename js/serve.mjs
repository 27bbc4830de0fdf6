// The search worker's side: it makes the search it is sent and runs it over
// the ranges of seeds it is given, one at a time, answering each.
//   → { type: 'search', where, words }    ← { type: 'made', error }
//   → { type: 'run', id, first, count }   ← { type: 'ran', id, found, looked }
import createCore from './core.mjs';
import { bind } from './backstory.mjs';

export function serve(port) {
  const api = bind(createCore(), { library: true });
  let search = null;
  port.listen((message) => {
    if (message.type === 'search') {
      try {
        search = new api.Search({ where: message.where, words: message.words });
        port.post({ type: 'made', error: null });
      } catch (error) {
        port.post({ type: 'made', error: String(error.message) });
      }
    } else if (message.type === 'run') {
      const { found, looked } = search.run(message.first, message.count);
      port.post({ type: 'ran', id: message.id, found, looked });
    }
  });
}
