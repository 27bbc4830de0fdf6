#!/usr/bin/env python3
"""Writes the site: web/index.html as one self-contained file, with its style
sheet, its scripts, the core's glue and the core's WebAssembly (as base64, in
a script the browser does not run) written in, so that it works from any
static server and from file:// alike; beside it, for a served page, the web
app manifest, the service worker (named for this build) and the icons.
    assemble.py WEB_DIR MODULE_JS SITE_DIR"""
import base64
import hashlib
import re
import shutil
import sys
import urllib.parse
from pathlib import Path

web, module, site = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
ICONS = ["icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]


def read(path):
    # Not the locale's encoding: the sources are UTF-8 wherever they are built.
    return path.read_text(encoding="utf-8")


def classic(module_text):
    """An ES module of functions as a classic script: its exports are the
    fields of one object, so that nothing of it leaks into the page's names."""
    exported = re.findall(r"^export (?:async )?(?:function|const|class) (\w+)", module_text, re.M)
    body = re.sub(r"^export ", "", module_text, flags=re.M)
    return f"const backstoryCore = (() => {{\n{body}\nreturn {{ {', '.join(exported)} }};\n}})();"


def source(name):
    if name == "backstory-api.js":
        # The calls of the core, the npm package's own, for the page and its workers.
        return classic(read(Path(__file__).resolve().parent.parent / "js" / "backstory.mjs")).replace("</script", "<\\/script")
    if name == "backstory.wasm":
        return base64.b64encode(module.with_suffix(".wasm").read_bytes()).decode("ascii")
    path = module if name == "backstory.js" else web / name
    # An inline script ends at the first "</script": keep any inside it apart.
    return read(path).replace("</script", "<\\/script")


html = read(web / "index.html")
html = re.sub(r'<link rel="stylesheet" href="([^"]+)">',
              lambda m: "<style>\n" + read(web / m[1]) + "</style>", html)
# The tab's icon travels inside the page, so that a page opened from a file
# has it too and no server is asked for /favicon.ico.
html = re.sub(r'<link rel="icon" href="([^"]+)"',
              lambda m: '<link rel="icon" href="data:image/svg+xml,'
                        + urllib.parse.quote(read(web / m[1]).strip(), safe=" :/=\"'#,.-") + '"', html)
html = re.sub(r'<script([^>]*) src="([^"]+)"></script>',
              lambda m: f"<script{m[1]}>\n{source(m[2])}\n</script>", html)

site.mkdir(parents=True, exist_ok=True)
page = html.encode("utf-8")
(site / "index.html").write_bytes(page)
for name in ICONS:
    shutil.copyfile(web / name, site / name)
shutil.copyfile(web / "manifest.webmanifest", site / "manifest.webmanifest")
# A new build is a new service worker: the browser installs it, and it keeps
# this build's files under a name of their own.
version = hashlib.sha256(page + b"".join((web / n).read_bytes() for n in ICONS + ["manifest.webmanifest"])).hexdigest()[:16]
(site / "sw.js").write_text(read(web / "sw.js").replace("@VERSION@", version), encoding="utf-8")
