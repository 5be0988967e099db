#!/usr/bin/env bash
# The demo's guide names only what a person can act on: no English interface text it names is a
# Caption, the interface's static label that no click reaches; and the files it names, from any folder.
# Usage: guide_check.sh <checkout>
set -euo pipefail
checkout=$1
guide=$(awk '/^show_guide\(\)/ { inside = 1 } inside && /^GUIDE$/ { exit } inside' "$checkout/scripts/client-demo.sh")
[[ -n $guide ]] || { echo "FAIL: scripts/client-demo.sh has no guide" >&2; exit 1; }

# "source<TAB>English text" for every one-line message of the English catalogue.
messages=$(awk '
  /<source>.*<\/source>/ { sub(/.*<source>/, ""); sub(/<\/source>.*/, ""); source = $0; next }
  /<translation>.*<\/translation>/ && source != "" {
    sub(/.*<translation>/, ""); sub(/<\/translation>.*/, ""); print source "\t" $0; source = ""; next }
  /<\/message>/ { source = "" }
' "$checkout/client/i18n/zolte_en.ts")

# The QML type of the element whose text is the message $2 in file $1 at line $3: the nearest element
# opened above that line at a smaller indent.
enclosing_type() {
  awk -v target="$2" '
    match($0, /^ *[A-Z][A-Za-z0-9_.]* *\{/) {
      indent = match($0, /[^ ]/); type = $0; sub(/^ */, "", type); sub(/ *\{.*/, "", type)
      types[indent] = type; for (i in types) if (i + 0 > indent) delete types[i]
    }
    NR == target {
      here = match($0, /[^ ]/); best = 0
      for (i in types) if (i + 0 < here && i + 0 > best) best = i + 0
      print types[best]; exit
    }
  ' "$1"
}

# The messages whose English text (four characters or more) the guide names as whole words, found in one
# pass: a process per message made the check take most of a minute on a busy machine.
named_messages() {
  GUIDE_TEXT=$guide awk '
    function word(c) { return c ~ /[A-Za-z0-9_]/ }
    BEGIN { guide = ENVIRON["GUIDE_TEXT"] }
    {
      split($0, field, "\t"); english = field[2]
      if (length(english) < 4) next
      rest = guide; offset = 0
      while ((at = index(rest, english)) > 0) {
        start = offset + at; end = start + length(english)
        if ((start == 1 || !word(substr(guide, start - 1, 1))) && !word(substr(guide, end, 1))) { print; next }
        rest = substr(rest, at + 1); offset += at
      }
    }' <<<"$messages"
}

named=0 failures=0
while IFS=$'\t' read -r source english; do
  named=$((named + 1))
  while IFS=: read -r file line _; do
    [[ -n $file ]] || continue
    if [[ $(enclosing_type "$file" "$line" 2>/dev/null) == Caption ]]; then
      echo "FAIL: the demo's guide names \"$english\", a caption (${file#"$checkout"/}:$line), not a control" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -rnF -- "qsTranslate(\"ZolteUI\", \"$source\")" "$checkout/client/qml" || true)
done < <(named_messages)
# The guide's paths work from any folder: as printed by a demo in a checkout, the files it names are the
# demo's own absolute paths, not paths from the checkout.
printed=$(cd / && root=/srv/zolte bin=/srv/zolte/build/linux/bin keys=/srv/zolte/build/linux/local-service \
  demo_dir=/srv/zolte/build/linux/demo bash -c 'source "$1/scripts/client-demo.sh" && show_guide' guide "$checkout")
authority=/srv/zolte/build/linux/local-service/test-authority.pem
for expected in "curl --cacert $authority '<cashier address>'" "curl --cacert $authority '<address>'" \
  "log: /srv/zolte/build/linux/demo/service.log" "The demo has one: /srv/zolte/build/linux/demo/reference.png"; do
  if ! grep -qF -- "$expected" <<<"$printed"; then
    echo "FAIL: the demo's guide does not show \"$expected\"; it shows:" >&2
    grep -E 'cacert|log:|demo has one' <<<"$printed" >&2
    failures=$((failures + 1))
  fi
done
((failures == 0)) || exit 1
echo "the demo's guide names $named interface texts, none of them a caption, and absolute paths"
