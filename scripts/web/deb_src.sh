#!/usr/bin/env bash
# Prints deb-src entries (deb822) for the distribution's own apt sources, read from this
# machine's configuration, so source packages come from the same mirror as its binaries.
# Only entries for this release's suites are taken (third-party repositories have their own).
set -euo pipefail
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "deb_src: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }

# deb822 files: each stanza with Types deb and a suite of this release becomes a deb-src one.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  awk -v rel="$codename" '
    function flush() {
      if (types ~ /(^| )deb( |$)/ && keep && uris != "") {
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, comps
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }
      types = uris = suites = comps = signed = ""; keep = 0
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    {
      key = $1; sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); val = $0
      if (key == "Types") types = val
      else if (key == "URIs") uris = val
      else if (key == "Components") comps = val
      else if (key == "Signed-By") signed = val
      else if (key == "Enabled" && val == "no") { types = "" }
      else if (key == "Suites") {
        suites = val; n = split(val, s, " ")
        for (i = 1; i <= n; i++) if (s[i] == rel || index(s[i], rel "-") == 1) keep = 1
      }
    }
    END { flush() }' "$f"
done

# One-line files: "deb [options] URI SUITE COMPONENTS...".
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  awk -v rel="$codename" '
    $1 != "deb" { next }
    {
      i = 2; opts = ""
      if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
      uri = $i; suite = $(i + 1); comps = ""
      for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
      if (suite != rel && index(suite, rel "-") != 1) next
      sub(/^ \[/, "", opts); sub(/\]$/, "", opts)
      signed = ""
      n = split(opts, o, " ")
      for (k = 1; k <= n; k++) if (o[k] ~ /^signed-by=/) { signed = o[k]; sub(/^signed-by=/, "", signed) }
      printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uri, suite, comps
      if (signed != "") printf "Signed-By: %s\n", signed
      printf "\n"
    }' "$f"
done
