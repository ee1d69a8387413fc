#!/usr/bin/env bash
# Makes DIR a Wine prefix ready for the program as a user sees it, keeping one made earlier by this Wine:
#   tools/wine_prefix.sh DIR
# A prefix made before Wine's 32-bit half was installed (or by another Wine) fails for every program, so one
# whose stamp does not match the Wine installed now is made anew. The caller sets DISPLAY, WINEDEBUG and
# WINEDLLOVERRIDES.
set -euo pipefail
prefix=${1:?usage: wine_prefix.sh DIR}
export WINEPREFIX=$prefix WINEARCH=win64

# Raise the last number when what is set up below changes.
stamp="$(dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' wine64 wine32:i386 2>/dev/null || true) fonts 2"
if [ -f "$prefix/wordmere.stamp" ] && [ "$(cat "$prefix/wordmere.stamp")" = "$stamp" ]; then
  exit 0
fi
if [ -d "$prefix" ]; then
  echo "Making the Wine prefix $prefix anew: it was made by another Wine installation or an older setup."
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
fi
mkdir -p "$(dirname "$prefix")"
wine wineboot -i >/dev/null 2>&1
wineserver -w

# Wine's own Tahoma and Marlett (package fonts-wine), which draw the dialogs and the caption buttons: Debian's
# 64-bit Wine alone does not look for them where the package puts them.
cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
# They have no IPA letters, and Wine draws a missing letter as an empty box. DejaVu Sans has them. Windows, and
# Wine with it, take a missing letter from the fonts linked to the one in use, so DejaVu Sans is linked to Tahoma
# for what Wine draws with it (menus, captions, message boxes). The rich edit of the article view, though, draws
# the glyphs that Uniscribe shaped from the one font it asked for, and links never reach those: the face behind
# the stock GUI font that the program gives its controls, MS Shell Dlg, becomes DejaVu Sans itself, of which
# Wine's Tahoma is a close copy.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$prefix/drive_c/windows/Fonts/"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'DejaVu Sans (TrueType)' \
  /t REG_SZ /d DejaVuSans.ttf /f >/dev/null 2>&1
# Both registry views: the 32-bit build reads its own.
for view in 64 32; do
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'DejaVuSans.ttf,DejaVu Sans' /reg:$view /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v 'MS Shell Dlg' \
    /t REG_SZ /d 'DejaVu Sans' /reg:$view /f >/dev/null 2>&1
done
wineserver -w
echo "$stamp" >"$prefix/wordmere.stamp"
