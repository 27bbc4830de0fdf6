// The C interface: the library's calls, each a thin wrapper that never lets
// an exception out and never ends the process.
#include "backstory/backstory.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "core/version.h"
#include "facts/choose.h"
#include "facts/export.h"
#include "facts/rows.h"
#include "find/query.h"
#include "tell/run.h"
#include "tell/scan.h"
#include "tell/seeds.h"
#include "tell/tell.h"

// One search as a caller holds it between calls: conditions and words gather here, and
// backstory_search_run reads them together. Only `stopped` and `looked` are atomic, so they are
// what another thread may touch while a run goes on; the other fields must be left alone until it
// returns.
struct backstory_search {
  backstory::Choice choice;
  // Empty means the story's words are not looked at, so the choice alone decides.
  std::optional<backstory::find::Query> words;
  // Why the last call that can refuse did so. Those calls clear it on entry, so it is empty after
  // a success.
  std::string error;
  // Stays set after a run ends. A run does not clear it, so backstory_search_go must come before
  // the next one.
  std::atomic<bool> stopped{false};
  std::atomic<uint64_t> looked{0};  // read by any thread while a run goes on
  unsigned threads = 1;             // 0: one a core
};

namespace {

using backstory::Teller;

// Copies `text` and a NUL into the caller's buffer, as the header says.
int Give(std::string_view text, char* buffer, size_t capacity, size_t* length) {
  *length = text.size();
  // The length is written before this test and leaves out the NUL. A text of 5 bytes needs a
  // capacity of 6: given 5, the caller gets the length 5, an untouched buffer and the refusal, and
  // can call again with length + 1.
  if (capacity < text.size() + 1) return BACKSTORY_BUFFER_TOO_SMALL;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return BACKSTORY_OK;
}

// A null buffer passes only with capacity 0, which is how a caller asks for the length alone. Give
// always refuses capacity 0, so its copy never sees the null pointer.
bool BadBuffer(const char* buffer, size_t capacity, const size_t* length) {
  return length == nullptr || (buffer == nullptr && capacity != 0);
}

// Runs `call`, turning what it might throw into a status.
template <class Call>
int Guarded(Call call) {
  // An exception must not cross into a C caller. The work that allocates therefore runs inside
  // `call`, while null checks on the handles stay outside.
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return BACKSTORY_NO_MEMORY;
  } catch (...) {
    return BACKSTORY_BAD_ARGUMENT;
  }
}

// A refusal as the library says it: one clause, as the lab's are (no
// capital to start it, no full stop to end it), pointing to
// backstory_facts() where the lab's points to its option --list. The page
// (the WebAssembly build) shows the find field's refusals as sentences of
// its own, and the npm package says them as this does.
std::string Said(std::string message) {
#ifdef __EMSCRIPTEN__
  return message;
#else
  // Takes the last such hint, and only one that closes the message. "no such fact (--list names
  // them)" ends in "(backstory_facts() names them)"; any other tail after "--list " becomes "gives
  // its values".
  const std::size_t hint = message.rfind(" (--list ");
  if (hint != std::string::npos && message.ends_with(")")) {
    const bool all = message.compare(hint, std::string::npos, " (--list names them)") == 0;
    message.replace(hint, std::string::npos,
                    all ? " (backstory_facts() names them)" : " (backstory_facts() gives its values)");
  }
  // The second letter must be lower case, so "No such" becomes "no such" but a word in capitals,
  // such as "NULL", is left as it is.
  if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' && message[1] >= 'a' && message[1] <= 'z') {
    message[0] = static_cast<char>(message[0] - 'A' + 'a');
  }
  // One full stop goes; an ellipsis stays.
  if (message.ends_with(".") && !message.ends_with("..")) message.pop_back();
  return message;
#endif
}

// The first story of a range that a search finds, on several threads.
class FirstFound final : public backstory::FirstWanted {
 public:
  // Copies the search's query once for each thread, so `threads` must be the count given to the
  // scan: Wanted uses the worker's number as an index.
  FirstFound(const backstory_search& search, unsigned threads, uint32_t from)
      : FirstWanted(from, search.stopped), words_(threads, search.words) {}

 private:
  bool Wanted(unsigned worker, uint32_t, const backstory::StoryView& told) override {
    std::optional<backstory::find::Query>& words = words_[worker];
    // Words are matched only in a story that the choice accepted, and in what follows its banner.
    // The loop in backstory_search_run applies the same test, and the two must stay alike.
    return told.chosen && (!words || words->Matches(told.AfterBanner()));
  }

  std::vector<std::optional<backstory::find::Query>> words_;  // a thread's each: a query keeps state as it reads
};

// Whether the search can find anything at all; if not, why, in its message.
bool CanFind(backstory_search& search) {
  // The choice is asked first, so when both it and the words are impossible, the message is about
  // the choice.
  if (!search.choice.CanBeMet(search.error)) {
    search.error = Said(std::move(search.error));
    return false;
  }
  if (search.words && !search.words->CanMatch(backstory::find::StoryAlphabet())) {
    search.error = "no story can say that: stories are made of " + std::string(backstory::find::kStoryAlphabetWords);
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

const char* backstory_version(void) { return backstory::kVersion.data(); }

// Returns string literals, never null, even for an unknown status; the caller must not free them.
const char* backstory_status_text(int status) {
  switch (status) {
    case BACKSTORY_OK: return "done";
    case BACKSTORY_BUFFER_TOO_SMALL: return "the buffer is too small for the text";
    case BACKSTORY_BAD_ARGUMENT: return "an argument is wrong";
    case BACKSTORY_NOT_FOUND: return "no story of the seeds looked at matches";
    case BACKSTORY_STOPPED: return "the search was stopped";
    case BACKSTORY_NO_MEMORY: return "memory ran out";
    default: return "no such status";
  }
}

// Nothing is kept between calls: asking for the length first and the text second tells the story
// twice.
int backstory_tell(uint32_t seed, char* buffer, size_t capacity, size_t* length) {
  if (BadBuffer(buffer, capacity, length)) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    const auto t = std::make_unique<Teller>();
    return Give(backstory::TellSeed(*t, seed).text, buffer, capacity, length);
  });
}

int backstory_character(uint32_t seed, char* buffer, size_t capacity, size_t* length) {
  if (BadBuffer(buffer, capacity, length)) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    const auto t = std::make_unique<Teller>();
    std::string json;
    backstory::AppendFactsJson(backstory::TellSeed(*t, seed), json);
    return Give(json, buffer, capacity, length);
  });
}

int backstory_facts(char* buffer, size_t capacity, size_t* length) {
  if (BadBuffer(buffer, capacity, length)) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    std::string json;
    backstory::AppendFactTable(json);
    return Give(json, buffer, capacity, length);
  });
}

int backstory_search_new(backstory_search** search) {
  if (search == nullptr) return BACKSTORY_BAD_ARGUMENT;
  *search = new (std::nothrow) backstory_search;
  // When memory runs out the caller's pointer has been set to null, which backstory_search_free
  // accepts.
  return *search == nullptr ? BACKSTORY_NO_MEMORY : BACKSTORY_OK;
}

// No other thread may still be using the search, whether in a run or to stop it or read its count.
void backstory_search_free(backstory_search* search) { delete search; }

int backstory_search_where(backstory_search* search, const char* condition) {
  if (search == nullptr) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    search->error.clear();
    if (condition == nullptr) {
      search->error = "the condition is NULL";
      return BACKSTORY_BAD_ARGUMENT;
    }
    if (search->choice.Add(condition, search->error)) return BACKSTORY_OK;
    search->error = Said(std::move(search->error));
    return BACKSTORY_BAD_ARGUMENT;
  });
}

int backstory_search_words(backstory_search* search, const char* words) {
  if (search == nullptr) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    search->error.clear();
    // Null or empty words remove the filter, where a null condition is an error.
    if (words == nullptr || *words == '\0') {
      search->words.reset();
      return BACKSTORY_OK;
    }
    // Refused words leave the search with the words it had.
    backstory::find::Query query;
    // An empty message from Parse means that the words were accepted.
    search->error = backstory::find::Query::Parse(words, query);
    if (!search->error.empty()) {
      search->error = Said(std::move(search->error));
      return BACKSTORY_BAD_ARGUMENT;
    }
    // Replaces the earlier words, unlike conditions, which are added to the choice.
    search->words = std::move(query);
    return BACKSTORY_OK;
  });
}

// Tells no story: it makes the test that a run makes before its first seed, with the same status
// and message.
int backstory_search_check(backstory_search* search) {
  if (search == nullptr) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    search->error.clear();
    return CanFind(*search) ? BACKSTORY_OK : BACKSTORY_NOT_FOUND;
  });
}

int backstory_search_run(backstory_search* search, uint32_t from, uint64_t within, uint32_t* found) {
  if (search == nullptr) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    search->error.clear();
    // Reset before the arguments are checked, so a refused run leaves the count at 0.
    search->looked = 0;
    if (found == nullptr) {
      search->error = "found is NULL";
      return BACKSTORY_BAD_ARGUMENT;
    }
    // 2^32 is allowed, since that many seeds cover every 32-bit value once; 4294967297 is refused.
    if (within > (uint64_t{1} << 32)) {
      search->error = "within is 4294967296 seeds at the most, not " + std::to_string(within);
      return BACKSTORY_BAD_ARGUMENT;
    }
    if (!CanFind(*search)) return BACKSTORY_NOT_FOUND;
    const unsigned threads = search->threads != 0 ? search->threads : backstory::EveryCore();
    if (backstory::kScansOnThreads && threads > 1) {
      FirstFound first(*search, threads, from);
      backstory::SeedScan scan;
      scan.threads = threads;
      scan.chunk = uint64_t{1} << 12;  // about a millisecond a thread: stopped soon
      scan.listener = &search->choice;
      scan.looked = &search->looked;
      scan.halt = &search->stopped;
      backstory::ScanSeeds({from, within}, scan, first);
      // Looked at before the stop flag, so a story already found is returned even if a stop came
      // too. first() counts from `from`, and the cast wraps: from 4294967295, an offset of 2 is
      // seed 1.
      if (first.first() != FirstFound::kNone) {
        *found = static_cast<uint32_t>(from + first.first());
        return BACKSTORY_OK;
      }
      if (search->stopped.load()) {
        search->error = "the search was stopped after " + std::to_string(search->looked.load()) + " seeds";
        return BACKSTORY_STOPPED;
      }
      search->error = "no story of the " + std::to_string(within) + " seeds looked at matches";
      return BACKSTORY_NOT_FOUND;
    }
    const auto t = std::make_unique<Teller>();
    // Attaches the choice to the teller before the first story, as the threaded scan does through
    // its listener.
    t->Listen(&search->choice);
    bool matched = false, stopped = false;
    uint64_t looked = 0;
    backstory::ForEachSeed(*t, {from, within}, [&](uint32_t seed) {
      // Looked at often enough to stop within a millisecond or so.
      if (looked % 1024 == 0 && search->stopped.load(std::memory_order_relaxed)) {
        stopped = true;
        return false;
      }
      const backstory::StoryView told = backstory::TellSeed(*t, seed);
      // Counted before the match is tested, so a match on the fifth seed leaves the count at 5.
      search->looked.store(++looked, std::memory_order_relaxed);
      matched = told.chosen && (!search->words || search->words->Matches(told.AfterBanner()));
      // Written only on a match; with every other status the caller's value is unchanged.
      if (matched) *found = seed;
      return !matched;
    });
    if (stopped) {
      search->error = "the search was stopped after " + std::to_string(looked) + " seeds";
      return BACKSTORY_STOPPED;
    }
    if (matched) return BACKSTORY_OK;
    search->error = "no story of the " + std::to_string(within) + " seeds looked at matches";
    return BACKSTORY_NOT_FOUND;
  });
}

// Only raises the flag and returns at once, without waiting for the run to end.
void backstory_search_stop(backstory_search* search) {
  if (search != nullptr) search->stopped = true;
}

void backstory_search_go(backstory_search* search) {
  if (search != nullptr) search->stopped = false;
}

uint64_t backstory_search_looked(const backstory_search* search) {
  // Relaxed order is enough because the number is only progress: no other data is read on the
  // strength of it.
  return search == nullptr ? 0 : search->looked.load(std::memory_order_relaxed);
}

int backstory_search_threads(backstory_search* search, unsigned threads) {
  if (search == nullptr) return BACKSTORY_BAD_ARGUMENT;
  return Guarded([&] {
    search->error.clear();
    // 1024 is accepted and 1025 refused; a refusal keeps the earlier setting.
    if (threads > 1024) {
      search->error = "threads is from 0 (one a core) to 1024, not " + std::to_string(threads);
      return BACKSTORY_BAD_ARGUMENT;
    }
    search->threads = threads;
    return BACKSTORY_OK;
  });
}

// The pointer leads into the search's own string, so it holds only until the next call that clears
// or sets the error, or until the search is freed. Copy the text to keep it.
const char* backstory_search_error(const backstory_search* search) {
  return search == nullptr ? "the search is NULL" : search->error.c_str();
}

}  // extern "C"
