#!/usr/bin/env python3
"""Makes the page one self-contained file: web/index.html with its style
sheet and scripts (the core's module among them) written in, so that it
works from any static server and from file:// alike.
    assemble.py WEB_DIR MODULE_JS OUT_HTML"""
import re
import sys
from pathlib import Path

web, module, out = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
html = (web / "index.html").read_text()


def source(name):
    path = module if name == "backstory.js" else web / name
    # An inline script ends at the first "</script": keep any inside it apart.
    return path.read_text().replace("</script", "<\\/script")


html = re.sub(r'<link rel="stylesheet" href="([^"]+)">',
              lambda m: "<style>\n" + (web / m[1]).read_text() + "</style>", html)
html = re.sub(r'<script([^>]*) src="([^"]+)"></script>',
              lambda m: f"<script{m[1]}>\n{source(m[2])}\n</script>", html)
out.parent.mkdir(parents=True, exist_ok=True)
out.write_text(html)
