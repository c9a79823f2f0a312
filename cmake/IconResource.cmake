# Script mode: cmake -DICON=<file.ico> -DID=<number> -DOUTPUT=<file.rc> -P IconResource.cmake
# Writes the first image of an icon file as a resource script: the image and its group both under
# the one number ID, which windres' ICON statement cannot do (it numbers images itself).

file(READ "${ICON}" hex HEX)

function(byte_at offset out)
  math(EXPR start "${offset} * 2")
  string(SUBSTRING "${hex}" ${start} 2 value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A little-endian 16-bit word of the file, as a resource script number.
function(word_at offset out)
  byte_at(${offset} low)
  math(EXPR next "${offset} + 1")
  byte_at(${next} high)
  set(${out} "0x${high}${low}" PARENT_SCOPE)
endfunction()

function(dword_at offset out)
  word_at(${offset} low)
  math(EXPR next "${offset} + 2")
  word_at(${next} high)
  math(EXPR value "(${high} << 16) | ${low}" OUTPUT_FORMAT DECIMAL)
  set(${out} ${value} PARENT_SCOPE)
endfunction()

dword_at(14 image_bytes)
dword_at(18 image_offset)

set(words "")
math(EXPR last_pair "${image_offset} + (${image_bytes} / 2) * 2")
set(offset ${image_offset})
while(offset LESS last_pair)
  word_at(${offset} word)
  string(APPEND words "${word}, ")
  math(EXPR offset "${offset} + 2")
endwhile()
# An odd last byte goes out padded with a zero, which no reader of the image looks at.
math(EXPR odd "${image_bytes} % 2")
if(odd)
  byte_at(${offset} tail)
  string(APPEND words "0x00${tail}")
else()
  string(REGEX REPLACE ", $" "" words "${words}")
endif()

word_at(6 size)
word_at(8 colours)
word_at(10 planes)
word_at(12 bits)
math(EXPR bytes_low "${image_bytes} & 0xFFFF")
math(EXPR bytes_high "${image_bytes} >> 16")

file(WRITE "${OUTPUT}" "${ID} 3\nBEGIN\n  ${words}\nEND\n\n"
     "${ID} 14\nBEGIN\n  0, 1, 1, ${size}, ${colours}, ${planes}, ${bits}, ${bytes_low}, ${bytes_high}, ${ID}\nEND\n")
