#!/usr/bin/env bash
# tools/check_commit_subjects.sh in a scratch repository: older long
# subjects pass, a new one fails, a shallow clone or a history without the
# check is skipped with a line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
check=$root/tools/check_commit_subjects.sh
failures=0
expect() { # status output-fragment description -- command...
    local want=$1 fragment=$2 what=$3 out status=0
    shift 4
    out=$("$@" 2>&1) || status=$?
    if [[ $status -ne $want || $out != *"$fragment"* ]]; then
        echo "FAIL: $what (status $status, want $want): $out"
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

repo=$scratch/repo
git init -q "$repo"
cd "$repo"
git config user.name test && git config user.email test@example.invalid
git config commit.gpgsign false
clock=1700000000
commit() { # subject [body]: one a minute
    clock=$((clock + 60))
    echo "$clock" >>"file-$(git branch --show-current)" && git add -A
    GIT_AUTHOR_DATE="@$clock" GIT_COMMITTER_DATE="@$clock" git commit -q -m "$1" ${2:+-m "$2"}
}
long="Seventy-three characters: $(printf 'x%.0s' $(seq 47))"

commit "$long"
git branch older
expect 0 "not committed yet" "a history without the check is not counted" -- "$check" "$repo"
git switch -q older && commit "$long, made before the check" && git switch -q -
mkdir -p tools && cp "$check" tools/ && commit "Add the check" "$long"
commit "A short subject" "A body line that may be as long as it likes, well beyond seventy-two characters."
# Begun before the check, worked on after it, merged later.
git switch -q older && commit "$long, made on a branch begun before the check" && git switch -q -
clock=$((clock + 60))
GIT_COMMITTER_DATE="@$clock" git merge -q --no-edit older
expect 0 "2 since" "older long subjects, also merged later, and long bodies pass" -- "$check" "$repo"
commit "Seventy-two characters exactly: $(printf 'x%.0s' $(seq 40))"
expect 0 "none over 72" "72 characters pass" -- "$check" "$repo"
commit "$long"
expect 1 "73 characters" "a new subject over 72 fails" -- "$check" "$repo"
commit "Ünïcödé counts characters, not bytes: $(printf 'é%.0s' $(seq 31))"
expect 1 "1 of 5" "characters are counted, not bytes" -- "$check" "$repo"

git clone -q --depth 2 "file://$repo" "$scratch/shallow"
expect 0 "shallow clone" "a shallow clone is skipped" -- "$check" "$scratch/shallow"
expect 0 "no git history" "a folder without git is skipped" -- "$check" "$scratch"

[[ $failures -eq 0 ]] || { echo "$failures failed"; exit 1; }
