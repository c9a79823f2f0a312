# The sway and KWin cases: see wayland_idle_test.py. The window that inhibits the idle there is
# made of the reference client's parts (bench/wayland), built wherever the Wayland client
# library is found, as zunk-idle needs it too.
if(TARGET zunk_bench_wayland)
  add_executable(idle-inhibitor ${CMAKE_CURRENT_LIST_DIR}/idle_inhibitor.cpp)
  target_link_libraries(idle-inhibitor PRIVATE zunk_bench_wayland)
  zunk_warnings(idle-inhibitor)
  foreach(compositor sway kwin)
    add_test(NAME idle_${compositor}
             COMMAND Python3::Interpreter ${ZUNK_IDLE_E2E}/wayland_idle_test.py
                     $<TARGET_FILE:zunk> $<TARGET_FILE:idle-inhibitor> ${compositor})
    set_tests_properties(idle_${compositor} PROPERTIES LABELS e2e-idle TIMEOUT 300
                         ENVIRONMENT PYTHONPATH=${PROJECT_SOURCE_DIR}/tests)
  endforeach()
endif()
