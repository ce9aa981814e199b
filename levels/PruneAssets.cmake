# Removes the level files in the assets' root folder that no level source makes any more.
# Called with ASSETS_DIR (the folder) and KEEP (the level files the build makes, a list).
cmake_policy(VERSION 3.25)
file(GLOB present LIST_DIRECTORIES false ${ASSETS_DIR}/*.dat)
foreach(file ${present})
  if(NOT file IN_LIST KEEP)
    message(STATUS "Removing ${file}: its level source is gone")
    file(REMOVE ${file})
  endif()
endforeach()
