#!/usr/bin/env bash
# Fails, naming each file:line, when a tracked file uses the vocabulary of the planning documents (the two
# patterns below: two words in any case, and numbered section references) instead of naming things by what
# they are.
# Translations and test fixtures hold texts as the units and the product give them, so they are not read.
# The patterns are spelled with a bracket so that this script does not hold the words itself. Only tracked
# files are read (git ls-files), so build folders never count and a fresh clone checks the same files.
# An optional argument names the work tree to read (the tests plant a line in a tree of their own).
set -eu
cd "${1:-$(dirname "$0")/..}"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "check-vocabulary: not a git work tree, so there are no tracked files to read" >&2; exit 2; }

files=()
while IFS= read -r -d '' f; do
    # A file deleted in the work tree but still in the index has nothing to check.
    [ -f "$f" ] && files+=("$f")
done < <(git ls-files -z -- . \
    ':(exclude,glob)src/console/translations/*.ts' \
    ':(exclude,glob)tests/**/*.qxi' \
    ':(exclude,glob)tests/**/*.xml' \
    ':(exclude,glob)tests/fuzz/seeds/**' \
    ':(exclude,glob)tests/support/*.txt')

[ ${#files[@]} -gt 0 ] || exit 0

found=$( {
    printf '%s\0' "${files[@]}" | xargs -0 grep -nHIi -E 'sub[s]ystem|worked[ ]example' -- || true
    printf '%s\0' "${files[@]}" | xargs -0 grep -nHI -E '\bPart[s]? [0-9]+\.[0-9]+' -- || true
} | sort -t: -k1,1 -k2,2n -u)

if [ -n "$found" ]; then
    echo "check-vocabulary: words that belong to the planning documents, not to the project:" >&2
    printf '%s\n' "$found" >&2
    exit 1
fi
echo "check-vocabulary: no planning vocabulary in $(printf '%s\n' "${files[@]}" | wc -l) tracked files"
