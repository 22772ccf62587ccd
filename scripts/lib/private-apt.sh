# Sourced by the scripts that build libraries from Debian's source packages: apt-get on a private state
# folder. Needs $apt_state, $logs and a say function.

# apt-get with a source list and package lists of its own, so the system's apt state is never touched.
private_apt() {
  apt-get -o Dir::Etc::SourceList="$apt_state/sources.list" \
    -o Dir::Etc::SourceParts="$apt_state/sources.list.d" \
    -o Dir::State::Lists="$apt_state/lists" -o Dir::Cache="$apt_state/cache" "$@"
}

# The system's Debian archives, as deb-src entries; refreshed once a day.
prepare_private_apt() {
  mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/sources.list.d"
  : >"$apt_state/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_state/sources.list"
  fi
  rm -f "$apt_state/sources.list.d/"*
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    grep -q 'debian' "$file" || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_state/sources.list.d/$(basename "$file")"
  done
  if [ -z "$(find "$apt_state/lists" -maxdepth 1 -name '*Sources*' -mtime -1 -print -quit)" ]; then
    say "refreshing the Debian source package lists"
    if ! private_apt update -qq >"$logs/apt-update.log" 2>&1; then
      if [ -z "$(find "$apt_state/lists" -maxdepth 1 -name '*Sources*' -print -quit)" ]; then
        say "cannot read Debian's source package lists; see $logs/apt-update.log"
        exit 1
      fi
      say "refreshing the source package lists failed; using the ones from before"
    fi
  fi
}
