"""The background stories of fantasy role-playing-game characters.

Every story is the one that the program ``backstory`` tells when its tick
count is the seed, byte for byte; this package asks the shared library
libbackstory (its C interface, ``backstory/backstory.h``) for them, through
ctypes, and needs no compiler::

    >>> import backstory
    >>> backstory.tell(132).splitlines()[4]
    'You were born to be Sedepenule Mitekosahosa, a female dark elf/furry raccoon hybrid, in a world torn by a great war.'
    >>> backstory.character(132)["race"]
    'hybrid'
    >>> backstory.find(where=["race=dwarf", "sex=female", "married"], words='"filthy rich"')
    35022
    >>> backstory.find(where="gold>40000") is None
    True
    >>> backstory.why_none(where="gold>40000")
    'no character can be gold>40000: gold is from 25 to 33900'

The library is the file named by the environment variable
``BACKSTORY_LIBRARY`` if it is set, or else the one the system's library
path holds (``ctypes.util.find_library("backstory")``; Debian: the package
libbackstory1). It is loaded at the first call.

Every call may be made from any thread; the library's work runs without
the global interpreter lock, so ``find(..., threads=4)`` looks at seeds on
four threads at once, and gives the same seed as on one.
"""

from __future__ import annotations

import ctypes
import ctypes.util
import json
import operator
import os
import threading
from typing import Any, Callable, Iterable, List, Optional, SupportsIndex, TypedDict, Union, cast

__all__ = [
    "SEEDS",
    "BackstoryError",
    "Character",
    "Fact",
    "LibraryNotFoundError",
    "Parent",
    "character",
    "facts",
    "find",
    "tell",
    "version",
    "why_none",
]

#: How many seeds there are: a seed is from 0 to SEEDS - 1.
SEEDS = 2**32

# The status codes of backstory.h.
_OK = 0
_BUFFER_TOO_SMALL = 1
_BAD_ARGUMENT = 2
_NOT_FOUND = 3
_STOPPED = 4
_NO_MEMORY = 5

# The most threads a search runs on.
THREADS_MOST = 256


class _ParentRequired(TypedDict):
    name: str
    standing: str
    trade: str


class Parent(_ParentRequired, total=False):
    """A parent of the character: ``standing`` is how the world sees them ("renowned", "humble", ...)."""

    tradeInStory: str


class _CharacterRequired(TypedDict):
    name: str
    sex: str
    race: str
    world: str
    father: Parent
    mother: Parent
    brothers: int
    sisters: int
    trade: str
    age: int
    alignment: str
    heightInches: int
    weightLbs: int
    married: bool
    sons: int
    daughters: int
    gold: int
    wealth: str


class Character(_CharacterRequired, total=False):
    """The facts of a character, as ``backstory-lab --format jsonl`` gives them; the ``...InStory`` keys where the
    story's words say more, ``species`` for a furry, ``weapon`` where the story has a weapon line."""

    raceInStory: str
    species: str
    brothersInStory: str
    sistersInStory: str
    tradeInStory: str
    weapon: str
    sonsInStory: str
    daughtersInStory: str


class _FactRequired(TypedDict):
    key: str
    kind: str


class Fact(_FactRequired, total=False):
    """A fact a condition can name: ``kind`` is "words" (with ``values``), "text", "number" (with ``least`` and
    ``most``) or "yes/no"; ``label`` is its label on the character card, ``choice`` how a page offers it."""

    values: List[str]
    least: int
    most: int
    label: str
    choice: str


class BackstoryError(ValueError):
    """A condition or words that the library refuses; ``message`` is what it says, ``status`` its status code."""

    def __init__(self, status: int, message: str) -> None:
        super().__init__(message)
        self.status = status
        self.message = message


class LibraryNotFoundError(OSError):
    """The shared library libbackstory cannot be found or loaded."""


_lock = threading.Lock()
_library: Optional[ctypes.CDLL] = None


def _load() -> ctypes.CDLL:
    path = os.environ.get("BACKSTORY_LIBRARY")
    origin = "BACKSTORY_LIBRARY"
    if not path:
        unset = "is not set" if path is None else "is empty"
        path = ctypes.util.find_library("backstory")
        origin = "the system's library path"
        if path is None:
            raise LibraryNotFoundError(
                f"cannot find libbackstory: the system's library path has none, and BACKSTORY_LIBRARY {unset}; "
                "install it (Debian: the libbackstory1 package; or cmake --install) or set BACKSTORY_LIBRARY "
                "to the path of libbackstory.so.1"
            )
    try:
        library = ctypes.CDLL(path)
    except OSError as error:
        raise LibraryNotFoundError(f"cannot load libbackstory from {path} ({origin}): {error}") from error
    size_p = ctypes.POINTER(ctypes.c_size_t)
    text = [ctypes.c_char_p, ctypes.c_size_t, size_p]
    signatures: dict[str, tuple[Any, List[Any]]] = {
        "backstory_version": (ctypes.c_char_p, []),
        "backstory_status_text": (ctypes.c_char_p, [ctypes.c_int]),
        "backstory_tell": (ctypes.c_int, [ctypes.c_uint32, *text]),
        "backstory_character": (ctypes.c_int, [ctypes.c_uint32, *text]),
        "backstory_facts": (ctypes.c_int, text),
        "backstory_search_new": (ctypes.c_int, [ctypes.POINTER(ctypes.c_void_p)]),
        "backstory_search_free": (None, [ctypes.c_void_p]),
        "backstory_search_where": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_char_p]),
        "backstory_search_words": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_char_p]),
        "backstory_search_check": (ctypes.c_int, [ctypes.c_void_p]),
        "backstory_search_run": (
            ctypes.c_int,
            [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint64, ctypes.POINTER(ctypes.c_uint32)],
        ),
        "backstory_search_stop": (None, [ctypes.c_void_p]),
        "backstory_search_threads": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_uint]),
        "backstory_search_looked": (ctypes.c_uint64, [ctypes.c_void_p]),
        "backstory_search_error": (ctypes.c_char_p, [ctypes.c_void_p]),
    }
    for name, (result, arguments) in signatures.items():
        try:
            function = getattr(library, name)
        except AttributeError as error:
            raise LibraryNotFoundError(
                f"{path} ({origin}) has no {name}: it is no libbackstory, or one older than this package"
            ) from error
        function.restype = result
        function.argtypes = arguments
    return library


def _lib() -> ctypes.CDLL:
    global _library
    with _lock:
        if _library is None:
            _library = _load()
        return _library


def _number(value: object, what: str, end: int, least: int = 0) -> int:
    said = f"{what} is a whole number from {least} to {end - 1}, not {value!r}"
    # True is an int to Python, and would be read as seed 1.
    if isinstance(value, bool):
        raise TypeError(said)
    try:
        number = operator.index(cast(SupportsIndex, value))
    except TypeError:
        raise TypeError(said) from None
    if not least <= number < end:
        raise ValueError(said)
    return number


def _text(call: Callable[[Any, int, Any], int]) -> str:
    length = ctypes.c_size_t(0)
    capacity = 4096  # a story has fewer bytes, and its character too
    while True:
        buffer = ctypes.create_string_buffer(capacity)
        status = call(buffer, capacity, ctypes.byref(length))
        if status == _OK:
            return buffer.raw[: length.value].decode("utf-8")
        if status != _BUFFER_TOO_SMALL:
            _fail(status, "")
        capacity = length.value + 1


def _said(message: str) -> str:
    # The library's refusals point to its call backstory_facts(); here it is facts().
    return message.replace("backstory_facts()", "facts()")


def _fail(status: int, message: str) -> None:
    if status == _NO_MEMORY:
        raise MemoryError("libbackstory ran out of memory")
    text = _lib().backstory_status_text(status).decode("utf-8")
    raise BackstoryError(status, _said(message or text))


def _c_string(text: object, what: str, example: str) -> bytes:
    if not isinstance(text, str):
        raise TypeError(f"{what} is a str such as {example!r}, not {text!r}")
    if "\0" in text:
        raise ValueError(f"{what} holds a NUL character, which no story has")
    return text.encode("utf-8")


def version() -> str:
    """The library's version, such as ``"3.26"``, as the programs' ``--version`` gives it."""
    return cast(bytes, _lib().backstory_version()).decode("ascii")


def tell(seed: int) -> str:
    """The story of ``seed`` (0 to 4294967295): the program's exact text, CR LF line ends included.

    Its three banner lines, an empty line and four paragraphs, plain ASCII.
    Raises ValueError for a seed out of range, TypeError for one that is no integer.
    """
    seed = _number(seed, "a seed", SEEDS)  # checked before the library is looked for
    library = _lib()
    return _text(lambda buffer, capacity, length: int(library.backstory_tell(seed, buffer, capacity, length)))


def character(seed: int) -> Character:
    """The character of ``seed``: the facts that ``backstory-lab --format jsonl`` gives as ``"character"``.

    A dict such as ``{"name": ..., "sex": "female", "race": "dwarf", "age": 58, ..., "gold": 33800}``.
    """
    seed = _number(seed, "a seed", SEEDS)
    library = _lib()
    told = _text(lambda buffer, capacity, length: int(library.backstory_character(seed, buffer, capacity, length)))
    return cast(Character, json.loads(told))


def facts() -> List[Fact]:
    """The facts a condition can name, in the order of a character's keys, as the library gives them.

    Each a dict such as ``{"key": "race", "kind": "words", "values": ["human", ...], "label": "Race",
    "choice": "list"}``; a number has ``least`` and ``most``, the bounds the tables can give.
    """
    library = _lib()
    listed = _text(lambda buffer, capacity, length: int(library.backstory_facts(buffer, capacity, length)))
    return cast(List[Fact], json.loads(listed))


class _Search:
    """One search in the library, made from the conditions and the words; freed on leaving ``with``."""

    def __init__(self, library: ctypes.CDLL, conditions: List[bytes], query: Optional[bytes]) -> None:
        self.library = library
        self.conditions = conditions
        self.query = query
        self.handle = ctypes.c_void_p()
        status = library.backstory_search_new(ctypes.byref(self.handle))
        if status != _OK:
            _fail(status, "")
        try:
            for condition in conditions:
                self.check(library.backstory_search_where(self.handle, condition))
            self.check(library.backstory_search_words(self.handle, query))
        except BaseException:
            self.free()
            raise

    def check(self, status: int) -> None:
        if status != _OK:
            _fail(status, self.error())

    def error(self) -> str:
        return cast(bytes, self.library.backstory_search_error(self.handle)).decode("utf-8")

    def why_none(self) -> Optional[str]:
        if self.library.backstory_search_check(self.handle) == _OK:
            return None
        return _said(self.error())

    def run(self, first: int, count: int) -> tuple[int, Optional[int], int]:
        """Looks at ``count`` seeds from ``first``: the status, the seed found and how many were looked at."""
        found = ctypes.c_uint32()
        status = self.library.backstory_search_run(self.handle, first % SEEDS, count, ctypes.byref(found))
        if status not in (_OK, _NOT_FOUND, _STOPPED):
            _fail(status, self.error())
        looked = int(self.library.backstory_search_looked(self.handle))
        return status, found.value if status == _OK else None, looked

    def find(self, start: int, within: int, threads: int) -> Optional[int]:
        """The first seed of ``within`` from ``start`` that matches, looked at on ``threads`` threads.

        The library runs the search on threads of its own, the first of the range whatever their
        number; this thread waits in short steps, so that a Ctrl-C reaches Python, and then stops
        the search and waits for it to end before the KeyboardInterrupt goes on.
        """
        self.check(self.library.backstory_search_threads(self.handle, threads))
        outcome: List[Union[tuple[int, Optional[int], int], BaseException]] = []
        done = threading.Event()

        def run() -> None:
            try:
                outcome.append(self.run(start, within))
            except BaseException as error:  # noqa: BLE001 - raised on the caller's thread
                outcome.append(error)
            finally:
                done.set()

        threading.Thread(target=run, daemon=True).start()
        try:
            while not done.wait(0.1):
                pass
        except BaseException:
            self.stop()
            done.wait()
            raise
        result = outcome[0]
        if isinstance(result, BaseException):
            raise result
        return result[1]

    def stop(self) -> None:
        self.library.backstory_search_stop(self.handle)

    def free(self) -> None:
        if self.handle:
            self.library.backstory_search_free(self.handle)
            self.handle = ctypes.c_void_p()

    def __enter__(self) -> _Search:
        return self

    def __exit__(self, *_: object) -> None:
        self.free()


def _search(where: Union[Iterable[str], str], words: Optional[str]) -> _Search:
    if isinstance(where, (bytes, bytearray)) or not isinstance(where, (str, Iterable)):
        raise TypeError(f"where is a condition such as 'race=dwarf', or a list of them, not {where!r}")
    conditions = [_c_string(c, "a condition", "race=dwarf") for c in ([where] if isinstance(where, str) else where)]
    query = None if words is None else _c_string(words, "words", '"filthy rich"')
    return _Search(_lib(), conditions, query)


def why_none(where: Union[Iterable[str], str] = (), words: Optional[str] = None) -> Optional[str]:
    """Why no character can meet the conditions and say the words, as far as the tables can tell; or None.

    Answered at once: ``why_none(where=["married", "married=no"])`` says no character can be both. Raises
    BackstoryError for a condition or words the library refuses, as ``find`` does.
    """
    with _search(where, words) as search:
        return search.why_none()


def find(
    where: Union[Iterable[str], str] = (),
    words: Optional[str] = None,
    start: int = 0,
    within: int = SEEDS,
    threads: int = 1,
) -> Optional[int]:
    """The first seed from ``start`` upward whose character meets every condition and whose story says ``words``.

    ``where`` holds conditions on the character's facts as ``backstory-lab --where`` reads them
    (``"race=dwarf"``, ``"age>=100"``, ``"married"``); one string is one condition. ``words`` are
    words and ``"quoted phrases"`` that must all appear, case ignored, or a ``/regular expression/``.
    The search looks at up to ``within`` seeds (all of them by default), going on from 0 after
    4294967295, on ``threads`` threads (1 to 256; the seed found is the same for any number), and
    gives None when none of them matches, or none can (``why_none`` says why).

    Raises BackstoryError, with the library's message, for a condition or words it refuses
    (``"no race 'dwarff'; did you mean 'dwarf'? (facts() gives its values)"``), and ValueError or
    TypeError for a ``start``, ``within`` or ``threads`` out of range or of the wrong type.
    """
    start = _number(start, "start", SEEDS)
    within = _number(within, "within", SEEDS + 1)
    threads = _number(threads, "threads", THREADS_MOST + 1, least=1)
    with _search(where, words) as search:
        if search.why_none() is not None or within == 0:
            return None
        return search.find(start, within, threads)
