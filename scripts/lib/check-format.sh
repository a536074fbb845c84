#!/usr/bin/env bash
# Fails when any tracked C++ file differs from the layout in .clang-format, and names each one.
# Fix them with: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
#
# The layout is that of clang-format 14 (Debian 12's): later versions lay out some constructs
# otherwise (a space after __builtin_convertvector, ::* in a pointer to member, lambdas given as
# arguments), so elsewhere the check says it was left out.
set -euo pipefail
cd "$(dirname "$0")/../.."

version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
    echo "The layout check was left out: the layout is clang-format 14's, this is $(clang-format --version | head -n 1)"
    exit 0
fi

unformatted=()
while IFS= read -r -d '' file; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')

if [ ${#unformatted[@]} -gt 0 ]; then
    echo "error: these files do not match .clang-format ($(clang-format --version | head -n 1)):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "Every tracked C++ file matches .clang-format"
