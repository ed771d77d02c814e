# Sourced by the Windows library builds: apt-get source needs a deb-src
# entry, and machines made from Debian's cloud and container images carry
# only binary ones. ensure_deb_src adds the source twin of every binary
# entry, once. Expects SUDO set ("" or "sudo").
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local twin=/etc/apt/sources.list.d/vellamor-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$twin" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/vellamor-deb-src.list >/dev/null
  else
    echo "no apt sources to derive a deb-src entry from" >&2
    exit 1
  fi
  $SUDO apt-get update -qq
}
