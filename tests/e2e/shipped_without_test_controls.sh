#!/usr/bin/env bash
# What ships carries none of the platform's test controls: no call log,
# forced failures or scripted box answers in vellamor or vellamor-tool.
set -u
BUILD=$2
failed=0
for program in vellamor vellamor-tool; do
  found=$(nm -C "$BUILD/$program" | grep -E 'vl::(FailCall|CallLog|ScriptMessageBoxAnswers|MessageBoxLog|ResetPlatform)\b')
  if [ -n "$found" ]; then
    echo "FAIL: $program carries test controls:"; echo "$found"; failed=1
  fi
  # The seam itself is there: the check would pass on a program that lost it.
  nm -C "$BUILD/$program" | grep -q 'vl::CallName' || { echo "FAIL: $program has no call seam"; failed=1; }
done
[ $failed -eq 0 ] && echo "shipped_without_test_controls: all checks passed"
exit $failed
