# cmake -DROOT=<source tree> -P CheckLayers.cmake
#
# Fails when a file of a layer includes a folder of a layer above it. The layers and what each one stands on
# are written here once; a file may include its own layer and every layer below it (transitively).
#
#   runtime → resources → state → state/context ─┬→ dsp → modulation ──────┬→ plugin → modules → ui
#                                                 └→ texts → library → net ─┘
#
# texts, library and net stand beside dsp and modulation: they reach the state framework and the contexts,
# never the DSP, and the DSP never reaches them. Inside ui/, each folder is a layer of its own:
#
#   modules → ui/toolkit → ui/styles → ui/visualisers → ui/factory ─┬→ ui/wave → ui/panels → ui/modules ─┬→ ui/editor
#                                                                   └→ ui/dialogs → ui/library ──────────┘
#
# The toolkit knows nothing of the product's looks, the style sheet nothing of the displays, the displays
# nothing of the controls the factory makes, the wave editor nothing of the panels that place it. The preset
# library needs the product's dialogs but no panel or module, and the editor places it in its window: it sits
# below the editor, which it reaches only through `LibraryHost` (the main screen) and `LibraryContext` (the UI
# context). ui/ itself is the top, for a folder not named here.
# A folder is matched by its longest layer prefix, so
# state/context is a layer above the rest of state/. Includes of folders that name no layer (JUCE, the
# standard library, a file's own neighbours) are not checked.

cmake_minimum_required(VERSION 3.22)

if(NOT ROOT)
    message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()

set(wr_layers)
macro(wr_layer name)
    list(APPEND wr_layers ${name})
    set(wr_below_${name} ${ARGN})
endmacro()

wr_layer(runtime)
wr_layer(resources runtime)
wr_layer(state resources)
wr_layer(state/context state)
wr_layer(dsp state/context)
wr_layer(modulation dsp)
wr_layer(texts state/context)
wr_layer(library texts)
wr_layer(net library)
wr_layer(plugin modulation net)
wr_layer(modules plugin)
wr_layer(ui/toolkit modules)
wr_layer(ui/styles ui/toolkit)
wr_layer(ui/visualisers ui/styles)
wr_layer(ui/factory ui/visualisers)
wr_layer(ui/wave ui/factory)
wr_layer(ui/panels ui/wave)
wr_layer(ui/modules ui/panels)
wr_layer(ui/dialogs ui/factory)
wr_layer(ui/library ui/dialogs)
wr_layer(ui/editor ui/modules ui/library)
wr_layer(ui ui/editor)

# Every layer's reach: itself and everything below it.
foreach(layer IN LISTS wr_layers)
    set(reach ${layer})
    set(pending ${wr_below_${layer}})
    while(pending)
        list(POP_FRONT pending next)
        if(NOT next IN_LIST reach)
            list(APPEND reach ${next})
            list(APPEND pending ${wr_below_${next}})
        endif()
    endwhile()
    set(wr_reach_${layer} ${reach})
endforeach()

# The layer a path (relative to ROOT) belongs to, by its longest layer prefix; empty for none.
function(wr_layer_of path out)
    set(best "")
    foreach(layer IN LISTS wr_layers)
        string(LENGTH "${layer}" length)
        string(LENGTH "${best}" bestLength)
        if(path MATCHES "^${layer}/" AND length GREATER bestLength)
            set(best ${layer})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(layer IN LISTS wr_layers)
    file(GLOB_RECURSE files RELATIVE ${ROOT} "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.c")
    foreach(file IN LISTS files)
        wr_layer_of(${file} own)
        if(NOT own STREQUAL layer)
            continue() # checked with its own (deeper) layer
        endif()
        file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            wr_layer_of(${included} target)
            if(target AND NOT target IN_LIST wr_reach_${own})
                message("${file} (${own}) includes ${included} (${target}), a layer above or beside it")
                math(EXPR violations "${violations} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include(s) against the layer order")
endif()
message("Layer order kept")
