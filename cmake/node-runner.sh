#!/bin/sh
# Runs a wasm program built for node. Node's own fetch would make emscripten's loader fetch the .wasm
# by its file path, which fails; without it the loader reads the file.
exec node --no-experimental-fetch "$@"
