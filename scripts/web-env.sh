# Sourced by the web scripts: the environment Debian's emscripten needs on this machine.
# emscripten's JavaScript tools load modules Debian installed for its own Node.js (acorn and
# others); a Node.js from another build does not look there, so it is told where they are.
node_modules=$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/node_modules/acorn$|/nodejs/acorn$' || true)
if [[ -n $node_modules ]]; then
  export NODE_PATH=$(dirname "$node_modules")${NODE_PATH:+:$NODE_PATH}
fi
unset node_modules
