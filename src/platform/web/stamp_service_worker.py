#!/usr/bin/env python3
"""Names the offline cache after the built game, in the service worker and the page that fills it, so
each build replaces the last one offline."""
import hashlib
import sys
from pathlib import Path

site = Path(sys.argv[1])
digest = hashlib.sha256()
for name in ("grideater.js", "grideater.wasm", "grideater.data"):
    digest.update((site / name).read_bytes())
stamp = digest.hexdigest()[:16]
for name in ("sw.js", "index.html"):
    page = site / name
    page.write_text(page.read_text().replace("@BUILD_STAMP@", stamp))
