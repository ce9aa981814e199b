# Removes the level files in the assets' root folder that no level source makes any more.
# Called with ASSETS_DIR (the folder) and KEEP_FILE (a file naming the level files the build makes, one a
# line).
cmake_policy(VERSION 3.25)
file(STRINGS ${KEEP_FILE} KEEP)
file(GLOB present LIST_DIRECTORIES false ${ASSETS_DIR}/*.dat)
foreach(file ${present})
  if(NOT file IN_LIST KEEP)
    message(STATUS "Removing ${file}: its level source is gone")
    file(REMOVE ${file})
  endif()
endforeach()
