# luabind's patches: the real set passes its check, and the tool that applies
# and refreshes them catches what it promises to (on copies of the set).
set -euo pipefail
src=${1:?usage: bash luabind_patches_test.sh SOURCE_DIR}
tool="$src/scripts/luabind-patch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bash "$tool" check || fail "the patch set does not pass its own check"

# A fresh copy of the set for each case.
fresh() { rm -rf "$work/p" && cp -r "$src/patches/luabind" "$work/p"; }
lp() { KIV_LUABIND_PATCHES="$work/p" bash "$tool" "$@"; }
last=$(sed -e 's/#.*//' "$src/patches/luabind/series" | awk 'NF { n = $1 } END { print n }')
first_dependent=$(sed -e 's/#.*//' "$src/patches/luabind/series" | awk 'NF && $2 != "independent" { print $1; exit }')

# check refuses: a later patch that rewrites a line an earlier one wrote, a
# patch left out of the series, and a dependent patch marked independent.
fresh
lp apply "$work/tree" >/dev/null
# Change a line the last patch added, as a new patch after it.
file=$(grep -m1 '^+++ b/' "$work/p/$last" | cut -c7-)
line=$(awk '/^\+\+\+ b\//{f=substr($0,7)} f=="'"$file"'" && /^\+[^+]/ && length($0) > 20 {print substr($0,2); exit}' "$work/p/$last")
cp -r "$work/tree" "$work/tree2"
awk -v l="$line" '$0 == l && !done { print l " // changed"; done = 1; next } { print }' "$work/tree/$file" > "$work/tree2/$file"
{ echo "A patch that changes what $last wrote."; echo
  (cd "$work" && git diff --no-index -- "tree/$file" "tree2/$file" | sed -e "s#a/tree/#a/#" -e "s#b/tree2/#b/#") || true; } > "$work/p/99-rewrite.patch"
echo "99-rewrite.patch" >> "$work/p/series"
out=$(lp check 2>&1) && fail "check accepted a patch that rewrites $last" \
  || grep -q "99-rewrite.patch rewrites lines an earlier patch wrote" <<<"$out" \
  || fail "check did not say which patch rewrites another: $out"
fresh
touch "$work/p/98-stray.patch"
out=$(lp check 2>&1) && fail "check accepted a patch missing from the series" \
  || grep -q "98-stray.patch is not in the series" <<<"$out" || fail "stray patch: $out"
fresh
sed -i "s/^$first_dependent\$/$first_dependent independent/" "$work/p/series"
out=$(lp check 2>&1) && fail "check accepted $first_dependent as independent" \
  || grep -q "$first_dependent is marked independent" <<<"$out" || fail "independence: $out"

# apply: an edit in the generated folder is built while the series stays,
# and stops the build, kept, when the series changes.
fresh
rm -rf "$work/tree" && lp apply "$work/tree" >/dev/null
target="$work/tree/src/object_rep.cpp"
sed -i 's|// As lua_call adjusts: the first nresults results, nil for the missing.|// As lua_call adjusts: nresults results, nil for any missing.|' "$target"
grep -q "nil for any missing" "$target" || fail "the edit for the apply cases found nothing to change"
out=$(lp apply "$work/tree" 2>&1) || fail "apply refused an edited tree whose series did not change: $out"
grep -q "building edited luabind source" <<<"$out" || fail "apply did not say that it builds an edited source: $out"
echo "# a comment" >> "$work/p/series"
out=$(lp apply "$work/tree" 2>&1) && fail "apply regenerated over an edit" \
  || grep -q "src/object_rep.cpp" <<<"$out" || fail "apply did not name the edited file: $out"
grep -q "nil for any missing" "$target" || fail "apply lost the edit"

# refresh: the edit goes into the patch whose lines it touches; applying the
# new set then keeps it without a word, and the set still passes its check.
out=$(lp refresh "$work/tree" 2>&1) || fail "refresh failed: $out"
owner=$(grep -l "nil for any missing" "$work/p"/*.patch || true)
[ "$(basename "${owner:-none}")" = "04-call-speed.patch" ] || fail "refresh put the edit into ${owner:-no patch}: $out"
out=$(lp apply "$work/tree" 2>&1) || fail "apply refused the tree after refresh: $out"
grep -q "nil for any missing" "$target" || fail "the refreshed tree lost the edit"
lp check >/dev/null 2>&1 || fail "the refreshed set fails its check: $(lp check 2>&1)"
# An edit of Debian's lines alone names no patch.
sed -i '1s|^|// a note\n|' "$work/tree/src/open.cpp"
out=$(lp refresh "$work/tree" 2>&1) && fail "refresh chose a patch for an edit of Debian's lines" \
  || grep -q "name the patch" <<<"$out" || fail "refresh of Debian's lines: $out"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "luabind patches: ok"
