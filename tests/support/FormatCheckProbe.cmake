# Writes a C++ file whose third line clang-format would lay out differently and runs the format
# checker on it; the test passes on the checker's report of that line.
file(MAKE_DIRECTORY ${SCRATCH})
file(WRITE ${SCRATCH}/Drifted.cpp "// laid out by hand\n\nint  twice( int x ) {return 2*x;}\n")
execute_process(COMMAND python3 ${CHECKER} ${SCRATCH}/Drifted.cpp RESULT_VARIABLE rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "the format checker passed a drifted file")
endif()
