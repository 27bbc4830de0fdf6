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

The library is the file named by the environment variable
``BACKSTORY_LIBRARY`` if it is set, or else the one the system's library
path holds (``ctypes.util.find_library("backstory")``; Debian: the package
libbackstory1). It is loaded at the first call.

Every call may be made from any thread; the library's work runs without
the global interpreter lock.
"""

from __future__ import annotations

import ctypes
import ctypes.util
import json
import operator
import os
import threading
from typing import Any, Iterable, Optional, Union

__all__ = ["SEEDS", "BackstoryError", "LibraryNotFoundError", "character", "find", "tell", "version"]

#: How many seeds there are: a seed is from 0 to SEEDS - 1.
SEEDS = 2**32

# The status codes of backstory.h.
_OK = 0
_BUFFER_TOO_SMALL = 1
_BAD_ARGUMENT = 2
_NOT_FOUND = 3
_NO_MEMORY = 5

# A search runs this many seeds in each call into the library, so that
# Python sees a Ctrl-C between two calls within a fraction of a second.
_CHUNK = 1 << 18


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
    signatures = {
        "backstory_version": (ctypes.c_char_p, []),
        "backstory_status_text": (ctypes.c_char_p, [ctypes.c_int]),
        "backstory_tell": (ctypes.c_int, [ctypes.c_uint32, ctypes.c_char_p, ctypes.c_size_t, size_p]),
        "backstory_character": (ctypes.c_int, [ctypes.c_uint32, ctypes.c_char_p, ctypes.c_size_t, size_p]),
        "backstory_search_new": (ctypes.c_int, [ctypes.POINTER(ctypes.c_void_p)]),
        "backstory_search_free": (None, [ctypes.c_void_p]),
        "backstory_search_where": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_char_p]),
        "backstory_search_words": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_char_p]),
        "backstory_search_run": (
            ctypes.c_int,
            [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint64, ctypes.POINTER(ctypes.c_uint32)],
        ),
        "backstory_search_looked": (ctypes.c_uint64, [ctypes.c_void_p]),
        "backstory_search_error": (ctypes.c_char_p, [ctypes.c_void_p]),
    }
    for name, (result, arguments) in signatures.items():
        try:
            function = getattr(library, name)
        except AttributeError as error:
            raise LibraryNotFoundError(f"{path} ({origin}) is not libbackstory: it has no {name}") from error
        function.restype = result
        function.argtypes = arguments
    return library


def _lib() -> ctypes.CDLL:
    global _library
    with _lock:
        if _library is None:
            _library = _load()
        return _library


def _number(value: Any, what: str, end: int) -> int:
    # True is an int to Python, and would be read as seed 1.
    if isinstance(value, bool):
        raise TypeError(f"{what} must be an int, not bool")
    number = operator.index(value)  # a TypeError for anything but an integer
    if not 0 <= number < end:
        raise ValueError(f"{what} must be from 0 to {end - 1}, not {number}")
    return number


def _text(function: Any, seed: int) -> str:
    length = ctypes.c_size_t(0)
    capacity = 4096  # a story has fewer bytes, and its character too
    while True:
        buffer = ctypes.create_string_buffer(capacity)
        status = function(seed, buffer, capacity, ctypes.byref(length))
        if status == _OK:
            return buffer.raw[: length.value].decode("utf-8")
        if status != _BUFFER_TOO_SMALL:
            _fail(status, "")
        capacity = length.value + 1


def _fail(status: int, message: str) -> None:
    if status == _NO_MEMORY:
        raise MemoryError("libbackstory ran out of memory")
    text = _lib().backstory_status_text(status).decode("utf-8")
    # The library's refusals point to its call backstory_facts(); here it is facts().
    raise BackstoryError(status, (message or text).replace("backstory_facts()", "facts()"))


def _c_string(text: Any, what: str) -> bytes:
    if not isinstance(text, str):
        raise TypeError(f"{what} must be a str, not {type(text).__name__}")
    if "\0" in text:
        raise ValueError(f"{what} holds a NUL character: {text!r}")
    return text.encode("utf-8")


def version() -> str:
    """The library's version, such as ``"3.26"``, as the programs' ``--version`` gives it."""
    return _lib().backstory_version().decode("ascii")


def tell(seed: int) -> str:
    """The story of ``seed`` (0 to 4294967295): the program's exact text, CR LF line ends included.

    Its three banner lines, an empty line and four paragraphs, plain ASCII.
    Raises ValueError for a seed out of range, TypeError for one that is no integer.
    """
    seed = _number(seed, "seed", SEEDS)  # checked before the library is looked for
    return _text(_lib().backstory_tell, seed)


def character(seed: int) -> dict[str, Any]:
    """The character of ``seed``: the facts that ``backstory-lab --format jsonl`` gives as ``"character"``.

    A dict such as ``{"name": ..., "sex": "female", "race": "dwarf", "age": 58, ..., "gold": 33800}``.
    """
    seed = _number(seed, "seed", SEEDS)
    return json.loads(_text(_lib().backstory_character, seed))


def find(
    where: Union[Iterable[str], str] = (),
    words: Optional[str] = None,
    start: int = 0,
    within: int = SEEDS,
) -> Optional[int]:
    """The first seed from ``start`` upward whose character meets every condition and whose story says ``words``.

    ``where`` holds conditions on the character's facts as ``backstory-lab --where`` reads them
    (``"race=dwarf"``, ``"age>=100"``, ``"married"``); one string is one condition. ``words`` are
    words and ``"quoted phrases"`` that must all appear, case ignored, or a ``/regular expression/``.
    The search looks at up to ``within`` seeds (all of them by default), going on from 0 after
    4294967295, and gives None when none of them matches, or none can.

    Raises BackstoryError, with the library's message, for a condition or words it refuses
    (``"no race 'dwarff'; did you mean 'dwarf'?"``), and ValueError or TypeError for a
    ``start`` or ``within`` out of range or of the wrong type.
    """
    start = _number(start, "start", SEEDS)
    within = _number(within, "within", SEEDS + 1)
    if isinstance(where, (bytes, bytearray)):
        raise TypeError(f"where must be a str or a list of str, not {type(where).__name__}")
    conditions = [_c_string(c, "a condition") for c in ([where] if isinstance(where, str) else where)]
    query = None if words is None else _c_string(words, "words")
    library = _lib()
    search = ctypes.c_void_p()
    status = library.backstory_search_new(ctypes.byref(search))
    if status != _OK:
        _fail(status, "")
    try:
        for condition in conditions:
            status = library.backstory_search_where(search, condition)
            if status != _OK:
                _fail(status, library.backstory_search_error(search).decode("utf-8"))
        status = library.backstory_search_words(search, query)
        if status != _OK:
            _fail(status, library.backstory_search_error(search).decode("utf-8"))
        looked = 0
        found = ctypes.c_uint32()
        while True:
            chunk = min(_CHUNK, within - looked)
            status = library.backstory_search_run(search, (start + looked) % SEEDS, chunk, ctypes.byref(found))
            if status == _OK:
                return found.value
            if status != _NOT_FOUND:
                _fail(status, library.backstory_search_error(search).decode("utf-8"))
            seen = library.backstory_search_looked(search)
            looked += seen
            # Fewer seeds looked at than asked for: none can match.
            if seen < chunk or looked >= within:
                return None
    finally:
        library.backstory_search_free(search)
