# The GNOME Shell cases: see gnome_idle_test.py; skipped with one line without GNOME Shell.
add_test(NAME idle_gnome
         COMMAND Python3::Interpreter ${ZUNK_IDLE_E2E}/gnome_idle_test.py $<TARGET_FILE:zunk>)
set_tests_properties(idle_gnome PROPERTIES LABELS e2e-idle TIMEOUT 300
                     ENVIRONMENT PYTHONPATH=${PROJECT_SOURCE_DIR}/tests)
