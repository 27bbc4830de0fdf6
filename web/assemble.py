#!/usr/bin/env python3
"""Writes the site: web/index.html with its style sheet, its scripts and the
core's glue written in, each script's modules joined into one (so that it
works from file://, where a browser loads no module) and all of it made
small (terser); beside it the core's WebAssembly, which a served page
compiles while it streams, the same as base64 in backstory-wasm.js for a
page opened from a file, and, for a served page, the web app manifest, the
service worker (named for this build) and the icons.
    assemble.py WEB_DIR MODULE_JS SITE_DIR"""
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import urllib.parse
from pathlib import Path

web, module, site = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
ICONS = ["icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
# import { a, b as c } from './x.mjs';   and   export function|const|class ...
IMPORT = re.compile(r"^import \{([^}]*)\} from '([^']+)';\n", re.M)
EXPORT = re.compile(r"^export (?:async )?(?:function|const|let|class) (\w+)", re.M)


def read(path):
    # Not the locale's encoding: the sources are UTF-8 wherever they are built.
    return path.read_text(encoding="utf-8")


def joined(entry):
    """The ES module `entry` and those it imports as one classic script: each
    module a function's scope whose exports are the fields of what it
    returns, in an order where every module comes after those it imports;
    nothing of it leaks into the page's names."""
    order, names = [], {}

    def visit(path):
        if path in names:
            return
        names[path] = None
        for _, imported in IMPORT.findall(read(path)):
            visit((path.parent / imported).resolve())
        names[path] = f"module{len(order)}"
        order.append(path)

    visit(entry.resolve())
    parts = []
    for path in order:
        text = read(path)
        uses = "".join(
            f"const {{ {', '.join(n.strip().replace(' as ', ': ') for n in listed.split(',') if n.strip())} }} = "
            f"{names[(path.parent / imported).resolve()]};\n"
            for listed, imported in IMPORT.findall(text))
        body = EXPORT.sub(lambda m: m[0][len("export "):], IMPORT.sub("", text))
        exported = ", ".join(EXPORT.findall(text))
        parts.append(f"const {names[path]} = (() => {{\n'use strict';\n{uses}{body}\nreturn {{ {exported} }};\n}})();")
    return "(() => {\n" + "\n".join(parts) + "\n})();\n"


def small(code, toplevel):
    """`code` made small by terser (Debian's node-terser): the same program,
    without its comments and with short names."""
    paths = [p for p in os.environ.get("NODE_PATH", "").split(os.pathsep) if p] + ["/usr/share/nodejs"]
    # Taken from those folders only, never from a node_modules that happens
    # to be near (a bundler's own terser there would write another page).
    terser = next((os.path.join(p, "terser") for p in paths if os.path.isdir(os.path.join(p, "terser"))), None)
    if terser is None:
        sys.exit("assemble.py: terser is missing (Debian: apt-get install node-terser)")
    script = (f"const {{ minify }} = require({json.dumps(terser)});"
              "let input = ''; process.stdin.on('data', (d) => { input += d; });"
              "process.stdin.on('end', async () => { const { code, options } = JSON.parse(input);"
              " process.stdout.write((await minify(code, options)).code); });")
    options = {"ecma": 2022, "toplevel": toplevel, "compress": {"passes": 3}, "mangle": True}
    done = subprocess.run(["node", "-e", script], input=json.dumps({"code": code, "options": options}),
                          capture_output=True, text=True, encoding="utf-8", check=False,
                          env={**os.environ, "NODE_PATH": os.pathsep.join(paths)})
    if done.returncode != 0:
        sys.exit(f"assemble.py: terser failed (Debian: apt-get install node-terser):\n{done.stderr}")
    return done.stdout


def css(text):
    """The style sheet without its comments and the spaces that say nothing."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"\s+", " ", text)
    return re.sub(r" ?([{};,>]) ?", r"\1", text).strip()


def script(name):
    path = module if name == "backstory.js" else web / name
    code = small(read(path), False) if name == "backstory.js" else small(joined(path), True)
    # An inline script ends at the first "</script": keep any inside it apart.
    return code.replace("</script", "<\\/script")


# The page's markup without the indentation that only its source needs.
html = re.sub(r"\n\s+", "\n", read(web / "index.html"))
html = re.sub(r'<link rel="stylesheet" href="([^"]+)">', lambda m: "<style>" + css(read(web / m[1])) + "</style>", html)
# The tab's icon travels inside the page, so that a page opened from a file
# has it too and no server is asked for /favicon.ico.
html = re.sub(r'<link rel="icon" href="([^"]+)"',
              lambda m: '<link rel="icon" href="data:image/svg+xml,'
                        + urllib.parse.quote(read(web / m[1]).strip(), safe=" :/=\"'#,.-") + '"', html)
html = re.sub(r'<script([^>]*) src="([^"]+)"></script>', lambda m: f"<script{m[1]}>{script(m[2])}</script>", html)

site.mkdir(parents=True, exist_ok=True)
page = html.encode("utf-8")
wasm = module.with_suffix(".wasm").read_bytes()
(site / "index.html").write_bytes(page)
(site / "backstory.wasm").write_bytes(wasm)
(site / "backstory-wasm.js").write_text(f'window.backstoryWasm = "{base64.b64encode(wasm).decode("ascii")}";\n',
                                        encoding="ascii")
for name in ICONS:
    shutil.copyfile(web / name, site / name)
shutil.copyfile(web / "manifest.webmanifest", site / "manifest.webmanifest")
# A new build is a new service worker: the browser installs it, and it keeps
# this build's files under a name of their own.
version = hashlib.sha256(page + wasm + b"".join((web / n).read_bytes() for n in ICONS + ["manifest.webmanifest"]))
(site / "sw.js").write_text(read(web / "sw.js").replace("@VERSION@", version.hexdigest()[:16]), encoding="utf-8")
