# The embed step must refuse resource folders that break the naming rules readers rely on, and
# accept a folder that keeps them.
file(REMOVE_RECURSE ${WORK})

function(expect_embed outcome label)
    # Arguments after the label: files to create, as <folder>/<name>.
    file(REMOVE_RECURSE ${WORK}/in ${WORK}/out)
    file(MAKE_DIRECTORY ${WORK}/in/a ${WORK}/in/b)
    foreach(f IN LISTS ARGN)
        file(WRITE ${WORK}/in/${f} "content of ${f}")
    endforeach()
    execute_process(COMMAND ${RESGEN} embed ${WORK}/out ${WORK}/in/a ${WORK}/in/b
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(outcome STREQUAL "accepted" AND NOT result EQUAL 0)
        message(FATAL_ERROR "${label}: refused")
    elseif(outcome STREQUAL "refused" AND result EQUAL 0)
        message(FATAL_ERROR "${label}: accepted")
    endif()
endfunction()

expect_embed(accepted "every rule kept"
    a/basics_sine.wave a/icon_plus.1a.svg a/dot.8a.svg a/help.svg a/lib_all.png a/lib_all_large.png
    a/empty.png b/texts.txt b/VstBank.fxb)
expect_embed(refused "unknown kind" a/notes.md)
expect_embed(refused "same name in two folders" a/texts.txt b/texts.txt)
expect_embed(refused "picture without its large partner" a/lib_user.png)
expect_embed(refused "large picture without its partner" a/lib_user_large.png)
expect_embed(refused "unknown colour-space suffix" a/icon_plus.2b.svg)
expect_embed(refused "two names, one identifier" a/a.b.txt a/a_b.txt)
expect_embed(refused "character outside the name set" "a/bad name.txt")
