"""A program using the package as mypy --strict sees it (tests/python/check.sh): never run."""

from typing import List, Optional

import backstory

hero: backstory.Character = backstory.character(132)
age: int = hero["age"] + 1
married: bool = hero["married"]
trade: str = hero["father"]["trade"]
weapon: Optional[str] = hero.get("weapon")
listed: List[backstory.Fact] = backstory.facts()
keys: List[str] = [fact["key"] for fact in listed]
least: Optional[int] = listed[0].get("least")
found: Optional[int] = backstory.find(where=["race=dwarf"], words="married", start=0, within=1000, threads=2)
why: Optional[str] = backstory.why_none(where="gold>40000")
story: str = backstory.tell(132)
wrong: str = hero["age"]  # type: ignore[assignment]
unknown = hero["height"]  # type: ignore[typeddict-item]
