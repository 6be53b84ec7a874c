#!/bin/sh
# A shipped game's launcher on Linux (NAME at the top of its folder): starts
# bin/kiv in bin/, so that ../lua/main.lua resolves; output and exit code are
# the host's.
case "$0" in
  */*) top=${0%/*} ;;
  *) top=. ;;
esac
cd "$top/bin" || exit 1
exec ./kiv "$@"
