# High warnings, treated as errors, on every target of ours.
function(zunk_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wdouble-promotion -Wimplicit-fallthrough -Werror
    # Designated initializers leave the other members at their defaults on purpose.
    -Wno-missing-field-initializers)
endfunction()
