#!/bin/sh
# Gathers the texts of src/ into the translation files (new entries come in
# unfinished, vanished ones are dropped), then fills the Uzbek Cyrillic file
# from the Latin sources with fill_cyrillic when it is given.
# Usage: tools/translations/update.sh [path/to/talqo_fill_cyrillic]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
for language in uz_Cyrl ru en; do
  "$lupdate" -silent -no-obsolete -locations none -source-language uz -target-language "$language" \
    -extensions cpp,h "$root/src" -ts "$root/translations/talqo_$language.ts"
done
if [ $# -ge 1 ]; then
  "$1" "$root/translations/talqo_uz_Cyrl.ts"
fi
