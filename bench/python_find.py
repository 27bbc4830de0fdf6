"""How fast the Python package's find looks at seeds on 1, 4 and 8 threads, in one run, twice over.

    BACKSTORY_LIBRARY=build/libbackstory.so.1 PYTHONPATH=python python3 bench/python_find.py

Each search is for words no story says, over 8388608 seeds: it looks at every one of them.
"""

import time

import backstory

SEEDS = 1 << 23

for threads in (1, 4, 8, 1, 4, 8):
    started = time.perf_counter()
    assert backstory.find(words='"born to be a unicorn"', within=SEEDS, threads=threads) is None
    print(f"threads={threads}: {SEEDS / (time.perf_counter() - started) / 1e6:.2f} million seeds a second")
