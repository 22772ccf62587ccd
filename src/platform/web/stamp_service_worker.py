#!/usr/bin/env python3
"""Names the service worker's cache after the built files, so each build replaces the last one offline."""
import hashlib
import sys
from pathlib import Path

site = Path(sys.argv[1])
digest = hashlib.sha256()
for name in ("index.html", "grideater.js", "grideater.wasm", "grideater.data"):
    digest.update((site / name).read_bytes())
worker = site / "sw.js"
worker.write_text(worker.read_text().replace("@BUILD_STAMP@", digest.hexdigest()[:16]))
