# Embeds files into the binary as byte arrays, with a lookup table by file name.
# lunhui_embed_files(OUT_VAR NAME file...) generates NAME.cpp defining
#   std::span<const EmbeddedFile> NAME_files();
# (declared in platform/embedded.h).
function(lunhui_embed_files out_var name)
  set(generated "${CMAKE_BINARY_DIR}/generated/${name}.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DOUTPUT=${generated} "-DFILES=${ARGN}"
            -P "${CMAKE_SOURCE_DIR}/cmake/EmbedGenerate.cmake"
    DEPENDS ${ARGN} "${CMAKE_SOURCE_DIR}/cmake/EmbedGenerate.cmake"
    COMMENT "Embedding ${name}"
    VERBATIM)
  set(${out_var} "${generated}" PARENT_SCOPE)
endfunction()
