# Links the browser build's page: index.html with index.js and index.wasm, written into
# FLAK_WEB_SITE; scripts/web seals them with the packed assets into the site (web/seal-site.py).
set(FLAK_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "where the browser build writes its page")
set(web "${PROJECT_SOURCE_DIR}/web")
set_target_properties(flak PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${FLAK_WEB_SITE}")
target_link_options(flak PRIVATE
  --shell-file "${web}/shell.html"
  # SHELL: keeps each flag with its file (CMake folds repeated options into one).
  "SHELL:--pre-js ${web}/pre.js"
  "SHELL:--pre-js ${web}/offline.js"
  "SHELL:--pre-js ${web}/profile-lock.js"
  "SHELL:--pre-js ${web}/play-again.js"
  "SHELL:--pre-js ${web}/replays.js"
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\",\"UTF8ToString\"]"
  # SDL's audio resumes the page's audio context on the first touch or key through a helper it
  # expects the runtime to have; the list lives in a file since "$" does not survive the shell.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json")
set_property(TARGET flak APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/pre.js" "${web}/offline.js"
  "${web}/profile-lock.js" "${web}/play-again.js"
  "${web}/replays.js")
