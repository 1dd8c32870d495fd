# Writes the window icons' PNG files as C++ byte arrays, run at build time:
#   cmake -DICON_DIR=<hicolor dir> -DSIZES=16,22,... -DOUTPUT=<file> -P embed_icons.cmake
# Each size's picture is read from <hicolor dir>/<size>x<size>/apps/quarvelo.png.
string(REPLACE "," ";" sizes "${SIZES}")
set(text "// Generated at build time from the hicolor PNGs; do not edit.\n")
set(table "")
foreach(size ${sizes})
  file(READ "${ICON_DIR}/${size}x${size}/apps/quarvelo.png" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND text "static const unsigned char kIconPng${size}[] = {${bytes}};\n")
  string(APPEND table "    {${size}, kIconPng${size}, sizeof kIconPng${size}},\n")
endforeach()
string(APPEND text "static const EmbeddedIcon kEmbeddedIcons[] = {\n${table}};\n")
# Rewrite only on change, so a reconfigure does not recompile the icon file.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}" @ONLY)
