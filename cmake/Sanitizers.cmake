# AddressSanitizer and UBSan for the whole native build; any report fails the run.
if(ZUNK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
