"""Builds the package's wheel with setuptools alone, offline.

The setuptools that Python 3.11's venv brings (65 and 66) builds a wheel
through the separate `wheel` package, which a fresh virtual environment
does not have and a machine without the network cannot fetch, so
`pip install --no-build-isolation --no-index` would stop at "invalid command
'bdist_wheel'". Where neither setuptools nor `wheel` has that command, this
file gives setuptools one for a pure-Python package: the modules as
build_py lays them out, the metadata as egg_info writes it, a WHEEL file
and a RECORD, in one zip. Everything else (pyproject.toml) setuptools reads
as usual.
"""

import base64
import csv
import hashlib
import io
import importlib.util
import os
import re
import shutil
import zipfile

from setuptools import Command, setup
from setuptools.errors import SetupError


def _has_bdist_wheel() -> bool:
    for module in ("setuptools.command.bdist_wheel", "wheel.bdist_wheel"):
        try:
            if importlib.util.find_spec(module) is not None:
                return True
        except ImportError:  # the parent package is missing
            pass
    return False


class bdist_wheel(Command):  # noqa: N801 (the name setuptools looks for)
    description = "build a wheel of a pure-Python package, without the wheel package"
    user_options = [
        ("dist-dir=", "d", "directory to put the wheel in"),
        ("bdist-dir=", "b", "temporary directory for laying the wheel out"),
    ]

    def initialize_options(self) -> None:
        self.dist_dir = None
        self.bdist_dir = None

    def finalize_options(self) -> None:
        if self.dist_dir is None:
            self.dist_dir = "dist"
        if self.bdist_dir is None:
            self.bdist_dir = os.path.join(self.get_finalized_command("bdist").bdist_base, "wheel")

    def egg2dist(self, egginfo_path: str, distinfo_path: str) -> None:
        """Turns egg_info's directory into a .dist-info one (setuptools' dist_info calls this too)."""
        if os.path.exists(distinfo_path):
            shutil.rmtree(distinfo_path)
        os.makedirs(distinfo_path)
        # PKG-INFO is already the core metadata that METADATA holds; the
        # package has no requirements for requires.txt to add.
        shutil.copyfile(os.path.join(egginfo_path, "PKG-INFO"), os.path.join(distinfo_path, "METADATA"))
        for name in ("entry_points.txt", "top_level.txt"):
            if os.path.exists(os.path.join(egginfo_path, name)):
                shutil.copyfile(os.path.join(egginfo_path, name), os.path.join(distinfo_path, name))
        shutil.rmtree(egginfo_path)

    def run(self) -> None:
        if self.distribution.has_ext_modules():
            raise SetupError("this bdist_wheel makes pure-Python wheels only: install the wheel package")
        self.run_command("build")
        build_lib = self.get_finalized_command("build").build_purelib
        self.run_command("egg_info")
        egg_info = self.get_finalized_command("egg_info").egg_info
        # The file-name form of the name and version (PEP 427).
        name = re.sub(r"[-_.]+", "_", self.distribution.get_name()).lower()
        version = self.distribution.get_version().replace("-", "_")
        if os.path.exists(self.bdist_dir):
            shutil.rmtree(self.bdist_dir)
        shutil.copytree(build_lib, self.bdist_dir)
        distinfo = f"{name}-{version}.dist-info"
        self.egg2dist(egg_info, os.path.join(self.bdist_dir, distinfo))
        with open(os.path.join(self.bdist_dir, distinfo, "WHEEL"), "w", encoding="utf-8") as out:
            out.write("Wheel-Version: 1.0\nGenerator: backstory setup.py\nRoot-Is-Purelib: true\nTag: py3-none-any\n")
        files = []
        for folder, _, names in os.walk(self.bdist_dir):
            files += [os.path.relpath(os.path.join(folder, n), self.bdist_dir).replace(os.sep, "/") for n in names]
        # The metadata goes last, as installers expect; RECORD lists every
        # other file with its hash and size.
        files.sort(key=lambda f: (f.startswith(distinfo + "/"), f))
        record = f"{distinfo}/RECORD"
        os.makedirs(self.dist_dir, exist_ok=True)
        wheel = os.path.join(self.dist_dir, f"{name}-{version}-py3-none-any.whl")
        with zipfile.ZipFile(wheel, "w", zipfile.ZIP_DEFLATED) as archive:
            lines = io.StringIO()
            rows = csv.writer(lines, lineterminator="\n")
            for f in files:
                with open(os.path.join(self.bdist_dir, f), "rb") as source:
                    data = source.read()
                digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode("ascii")
                rows.writerow([f, f"sha256={digest}", len(data)])
                archive.writestr(f, data)
            rows.writerow([record, "", ""])
            archive.writestr(record, lines.getvalue())
        self.distribution.dist_files.append(("bdist_wheel", "", wheel))


setup(cmdclass={} if _has_bdist_wheel() else {"bdist_wheel": bdist_wheel})
