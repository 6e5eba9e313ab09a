# wr_embed_resources(<target>)
# Adds the embedded resource table to a library: the generator writes the generated resources
# into the build folder, then turns them and the files of resources/files/ into one source per
# kind plus the header "resources/EmbeddedResources.h", which the target exports.
function(wr_embed_resources target)
    set(gen ${CMAKE_BINARY_DIR}/generated)
    set(generated_files ${gen}/resource-files)
    set(stamp ${gen}/resource-files.stamp)
    set(source_files ${PROJECT_SOURCE_DIR}/resources/files)
    file(GLOB_RECURSE hand_made CONFIGURE_DEPENDS ${source_files}/*)

    add_custom_command(
        OUTPUT ${stamp}
        COMMAND wr_resgen generate ${generated_files} ${stamp}
        DEPENDS wr_resgen
        COMMENT "Generating resource contents"
        VERBATIM)

    set(outputs ${gen}/resources/EmbeddedResources.h ${gen}/resources/EmbeddedResourceList.h)
    foreach(kind wave svg png fxb wav zip txt)
        list(APPEND outputs ${gen}/resources/EmbeddedResources_${kind}.cpp)
    endforeach()

    add_custom_command(
        OUTPUT ${outputs}
        COMMAND wr_resgen embed ${gen} ${generated_files} ${source_files}
        DEPENDS wr_resgen ${stamp} ${hand_made}
        COMMENT "Embedding resources"
        VERBATIM)

    add_custom_target(${target}_embedded DEPENDS ${outputs})
    target_sources(${target} PRIVATE ${outputs})
    target_include_directories(${target} PUBLIC ${gen})
    add_dependencies(${target} ${target}_embedded)
endfunction()
