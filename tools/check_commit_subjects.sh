#!/usr/bin/env bash
# Fails when a commit made on top of the one adding this file has a subject
# (the first paragraph of its message, as `git log --oneline` shows it) of
# more than 72 characters: the details go in the body. Older history stays
# as it is. Where the history to count is not there (no git checkout, a
# shallow clone, this file not committed yet) it says so and passes.
#   tools/check_commit_subjects.sh [checkout, default this one]
set -euo pipefail
repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
limit=72
self=tools/check_commit_subjects.sh
export LC_ALL=C.UTF-8 # lengths in characters, not bytes
cd "$repo"

skip() { echo "Commit subjects: not checked: $1"; exit 0; }
git rev-parse --verify -q HEAD >/dev/null 2>&1 || skip "no git history here"
[[ $(git rev-parse --is-shallow-repository) == false ]] || skip "a shallow clone"
start=$(git log --diff-filter=A --format=%H -- "$self" | tail -n 1)
[[ -n $start ]] || skip "$self is not committed yet"

# Only commits that have that one in their history: a branch begun before
# it keeps the rules it was begun under, whenever it is merged.
checked=0 long=0
while IFS=$'\t' read -r hash subject; do
    checked=$((checked + 1))
    if ((${#subject} > limit)); then
        echo "  $hash, ${#subject} characters: $subject"
        long=$((long + 1))
    fi
done < <(git log --ancestry-path --format=$'%h\t%s' "$start..HEAD")
if ((long > 0)); then
    echo "Commit subjects: $long of $checked over $limit characters (put the details in the body)"
    exit 1
fi
echo "Commit subjects: $checked since $(git show -s --format=%h "$start"), none over $limit characters"
