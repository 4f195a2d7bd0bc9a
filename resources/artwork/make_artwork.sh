#!/usr/bin/env bash
# Draws the program's own artwork with ImageMagick and Debian's DejaVu fonts: the icon
# (a shield with a check mark) and the 610 x 488 background of the main window. The
# results are committed beside this script; run it again after changing it.
#
# The background is laid out for the main window at its usual size (594 x 488 pixels
# with the dialog font's base units of 6 x 13): a header band above the heading line,
# a white card behind the three status lines and the progress bar, and free space at the
# lower left, left of the buttons.
set -euo pipefail
cd "$(dirname "$0")"

fonts=/usr/share/fonts/truetype/dejavu
bold=$fonts/DejaVuSans-Bold.ttf
regular=$fonts/DejaVuSans.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No time stamps in the files, so that a rerun without changes changes nothing.
png_options=(-depth 8 -strip -define png:exclude-chunks=date,time)

# Icon: the shield's outline, filled with a diagonal navy-to-teal gradient.
shield="M128,14 L226,50 C226,142 190,206 128,242 C66,206 30,142 30,50 Z"
convert -size 256x256 xc:none -fill white -draw "path '$shield'" "$work/shield-mask.png"
convert -size 256x256 -define gradient:direction=SouthEast gradient:'#1d4e89'-'#0b2545' \
  "$work/shield-fill.png"
convert "$work/shield-fill.png" "$work/shield-mask.png" -alpha off -compose copy_opacity \
  -composite "$work/shield.png"
convert "$work/shield.png" \
  -fill none -stroke '#1b998b' -strokewidth 10 -draw "path '$shield'" \
  -fill none -stroke white -strokewidth 24 -draw "stroke-linecap round stroke-linejoin round \
      polyline 82,128 114,162 176,94" \
  "${png_options[@]}" orx_precheck.png

# Background.
convert -size 610x488 gradient:'#f1f5fa'-'#d9e2ee' "$work/body.png"
convert -size 488x610 gradient:'#0b2545'-'#1d4e89' -rotate -90 -crop 610x72+0+0 +repage \
  "$work/header.png"
# A soft shadow under the card, then the card itself.
convert -size 610x488 xc:none -fill 'rgba(11,37,69,0.28)' \
  -draw "roundrectangle 21,81 575,439 9,9" -blur 0x4 "$work/shadow.png"
convert orx_precheck.png -resize 52x52 "$work/icon-52.png"

convert "$work/body.png" \
  "$work/header.png" -geometry +0+0 -composite \
  -fill 'rgba(255,255,255,0.06)' -draw "circle 540,10 540,110" -draw "circle 470,-40 470,60" \
  -fill '#1b998b' -draw "rectangle 0,72 609,74" \
  "$work/shadow.png" -geometry +0+0 -composite \
  -fill white -stroke '#c3cfdd' -strokewidth 1 -draw "roundrectangle 20,79 574,436 8,8" \
  -stroke none \
  "$work/icon-52.png" -geometry +20+10 -composite \
  -font "$bold" -pointsize 22 -fill white -annotate +84+36 'ORX Prerequisite Check' \
  -font "$regular" -pointsize 12 -fill '#bcd3ea' \
  -annotate +85+57 'System requirements scan for the ORX 1.2.2.1 Client' \
  -font "$regular" -pointsize 10 -fill '#5b6b7f' -annotate +22+467 'Pre-installation check' \
  -annotate +22+480 'Installs nothing on this PC' \
  -alpha off -type TrueColor "${png_options[@]}" background.png

echo "Wrote $(pwd)/orx_precheck.png and $(pwd)/background.png"
