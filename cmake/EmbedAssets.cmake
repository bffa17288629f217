# Compiles every PNG/JPEG under a folder into a library of byte arrays, with
# an index looked up by the file's path relative to that folder.
set(_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(embed_assets target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.png ${folder}/*.jpg ${folder}/*.jpeg)
  list(SORT files)
  set(outDir ${CMAKE_BINARY_DIR}/embedded)
  set(sources)
  set(decls "")
  set(rows "")
  set(i 0)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${folder} ${f})
    set(sym "asset${i}")
    set(out ${outDir}/${sym}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${f} -DOUTPUT=${out} -DSYMBOL=${sym} -P ${_EMBED_SCRIPT}
      DEPENDS ${f} ${_EMBED_SCRIPT} VERBATIM)
    list(APPEND sources ${out})
    string(APPEND decls "extern const unsigned char ${sym}[];\nextern const std::size_t ${sym}Size;\n")
    string(APPEND rows "    {\"${rel}\", {${sym}, ${sym}Size}},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  set(index ${outDir}/EmbeddedAssetIndex.cpp)
  file(WRITE ${index}.in
    "#include \"assets/EmbeddedAssets.h\"\n#include <cstring>\n\n${decls}\n"
    "namespace {\nstruct Row { const char* name; EmbeddedAsset asset; };\n"
    "const Row rows[] = {\n${rows}    {nullptr, {nullptr, 0}}\n};\n}\n\n"
    "EmbeddedAsset embeddedAsset(const std::string& name)\n{\n"
    "    for (const Row* row = rows; row->name; ++row)\n"
    "        if (name == row->name) return row->asset;\n"
    "    return {nullptr, 0};\n}\n")
  configure_file(${index}.in ${index} COPYONLY)
  add_library(${target} STATIC ${sources} ${index})
  zarnovel_sees(${target} HEADERS ${folder}/EmbeddedAssets.h)
endfunction()
