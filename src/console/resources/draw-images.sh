#!/bin/sh
# Draws the console's own icons into images/ (ImageMagick). Run again after changing a picture here.
set -e
cd "$(dirname "$0")/images"
F=DejaVu-Sans-Bold
S=32

# A rounded badge with a letter or two: name, background, text, point size.
badge() {
    convert -size ${S}x${S} xc:none -fill "$2" -stroke '#303030' -strokewidth 1 \
        -draw "roundrectangle 2,2 29,29 6,6" -fill white -stroke none -font $F -pointsize "$4" \
        -gravity center -annotate +0+0 "$3" "$1"
}
# The unit letters: "+" marks an online unit (green dot), without it the unit is offline (grey).
unit() {
    badge "$1.png" '#8a8a8a' "$1" 18
    convert -size ${S}x${S} xc:none -fill "$2" -stroke '#303030' -strokewidth 1 \
        -draw "roundrectangle 2,2 29,29 6,6" -fill white -stroke none -font $F -pointsize 18 \
        -gravity center -annotate +0+0 "$1" -fill '#30d030' -stroke white -draw "circle 25,25 25,30" "$1+.png"
}
unit T '#2a62c8'
unit R '#c87a2a'
unit C '#b03030'
badge G.png '#3a8a3a' G 18
badge W.png '#6a3ab0' W 18

# Simple pictograms drawn from shapes.
shape() {
    name=$1; shift
    convert -size ${S}x${S} xc:none -strokewidth 3 "$@" "$name"
}
shape add.png -stroke '#2a8a2a' -draw "line 16,5 16,27" -draw "line 5,16 27,16"
shape delete.png -stroke '#c03030' -draw "line 7,7 25,25" -draw "line 25,7 7,25"
shape modify.png -stroke '#a06020' -draw "line 7,25 24,8" -stroke '#303030' -strokewidth 1 -draw "line 5,27 9,27"
shape search.png -stroke '#2a62c8' -fill none -draw "circle 13,13 13,22" -draw "line 19,19 28,28"
shape save.png -stroke '#2a62c8' -fill '#a8c8f0' -strokewidth 2 -draw "rectangle 5,5 27,27" \
    -fill white -draw "rectangle 10,5 22,13"
shape up.png -stroke none -fill '#2a62c8' -draw "polygon 16,5 28,22 4,22"
shape down.png -stroke none -fill '#2a62c8' -draw "polygon 16,27 28,10 4,10"
shape export.png -stroke '#2a8a2a' -fill none -draw "rectangle 4,10 20,28" -draw "line 14,16 28,4" \
    -draw "line 20,4 28,4" -draw "line 28,4 28,12"
shape import.png -stroke '#2a62c8' -fill none -draw "rectangle 4,10 20,28" -draw "line 28,4 14,18" \
    -draw "line 14,10 14,18" -draw "line 14,18 22,18"
shape online.png -stroke '#208020' -strokewidth 1 -fill '#30d030' -draw "circle 16,16 16,27"
shape offline.png -stroke '#505050' -strokewidth 1 -fill '#a0a0a0' -draw "circle 16,16 16,27"
shape link.png -stroke '#404040' -fill none -draw "roundrectangle 3,11 18,21 5,5" -draw "roundrectangle 14,11 29,21 5,5"
shape RXList.png -stroke '#c87a2a' -draw "line 6,8 26,8" -draw "line 6,16 26,16" -draw "line 6,24 26,24"
shape RXGroup.png -stroke '#c87a2a' -draw "line 5,6 16,6" -draw "line 11,6 11,26" -draw "line 11,16 27,16" \
    -draw "line 11,26 27,26"
# Tile pictures, drawn at the size of the tile's picture area (the style sheets show them unscaled and would
# repeat a smaller picture).
convert -size 100x57 xc:none -stroke '#202020' -strokewidth 1 -fill '#3c3c3c' -draw "roundrectangle 16,1 83,46 4,4" \
    -fill '#5a8fd8' -draw "rectangle 20,5 79,42" -stroke none -fill '#8fb6ec' -draw "polygon 20,5 52,5 20,30" \
    -fill '#3c3c3c' -stroke '#202020' -draw "rectangle 45,47 54,51" -draw "roundrectangle 33,51 66,55 2,2" TV.png
convert -size 100x57 xc:none -stroke '#202020' -strokewidth 1 -fill '#3c3c3c' -draw "roundrectangle 2,2 97,54 3,3" \
    -fill '#6a9ae0' -draw "rectangle 5,5 33,27" -draw "rectangle 36,5 63,27" -draw "rectangle 66,5 94,27" \
    -draw "rectangle 5,30 33,51" -draw "rectangle 36,30 63,51" -draw "rectangle 66,30 94,51" videoWall.png
convert -size 80x55 xc:none -stroke '#202020' -strokewidth 1 -fill '#3c3c3c' -draw "roundrectangle 26,2 77,33 3,3" \
    -fill '#7fc07f' -draw "rectangle 29,5 74,30" -fill '#3c3c3c' -draw "roundrectangle 4,13 55,44 3,3" \
    -fill '#3a8a3a' -draw "rectangle 7,16 52,41" -fill '#3c3c3c' -draw "rectangle 26,45 33,49" \
    -draw "roundrectangle 18,49 41,53 2,2" Group.png
# The program's own icon: a wall of four screens fed over one link.
convert -size 128x128 xc:none -stroke '#1a3f86' -strokewidth 3 -fill '#2a62c8' -draw "roundrectangle 4,4 123,123 22,22" \
    -stroke none -fill white -draw "rectangle 24,22 60,50" -draw "rectangle 67,22 103,50" \
    -draw "rectangle 24,56 60,84" -draw "rectangle 67,56 103,84" \
    -stroke white -strokewidth 6 -draw "line 64,88 64,104" -draw "line 30,104 98,104" \
    -stroke none -fill '#30d030' -draw "circle 30,104 30,111" -draw "circle 98,104 98,111" roomdesk.png
badge information.png '#2a62c8' i 22
badge language.png '#2a8a8a' A 18
badge ir_ctrl.png '#803080' IR 13
badge cec.png '#306080' CEC 9
badge serialNew.png '#605030' 232 9
badge scheduleNew.png '#2a6a2a' 24h 10
badge logNew.png '#505050' LOG 9
badge aboutNew.png '#2a62c8' ? 20
convert -size 48x48 xc:none -stroke '#303030' -strokewidth 2 -fill none -draw "rectangle 4,4 44,44" \
    -draw "line 4,24 44,24" -draw "line 24,4 24,44" dimension.gif

# Layout status icons (Windows icon files, read through Qt's ICO plugin).
status() {
    convert -size ${S}x${S} xc:none -fill "$2" -stroke '#303030' -strokewidth 1 -draw "circle 16,16 16,29" \
        -fill white -stroke none -font $F -pointsize 16 -gravity center -annotate +0+0 "$3" -define icon:auto-resize=32,16 "$1"
}
status matrix_edit.ico '#8a8a8a' E
status matrix_updated.ico '#2a62c8' U
status matrix_apply_ok.ico '#2a9a2a' '✓'
status matrix_apply_err.ico '#c03030' '!'
