# The content folder the programs read, built from assets/ alone:
#   assets/packages/<path>/package.json (+ its *.symbols.json parts, SVG, PNG and WAV files)
#                                                                    -> content/<path>.mvp
#   assets/images/*.svg, *.png                                       -> content/images/*.png
#   assets/sounds/*.wav                                              -> content/sounds/*.wav
#   assets/config.xml, assets/settings.json                          -> content/
#   DejaVu Sans and Sans Bold from Debian's fonts-dejavu-core        -> content/fonts/
# SVG files are rendered with rsvg-convert at their own size; SVG files whose names begin with "_" are
# pieces that others use (<use xlink:href="_piece.svg#id"/>, or <image xlink:href="_piece.svg"/> to
# draw one at another size) and are not rendered themselves.
set(MUROVANT_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(MUROVANT_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)
find_program(MUROVANT_RSVG_CONVERT rsvg-convert)
find_program(MUROVANT_PNGQUANT pngquant)
if(NOT MUROVANT_RSVG_CONVERT OR NOT MUROVANT_PNGQUANT)
    message(FATAL_ERROR "rsvg-convert or pngquant is missing: run ./test or tools/install-deps.sh first")
endif()

# The packer runs on the build machine. The web build cannot make native programs, so it is handed
# the packer of a native build (tools/web-build.sh builds one in build/host-tools).
if(EMSCRIPTEN)
    if(NOT MUROVANT_PACKER)
        message(FATAL_ERROR "the web build needs a native murovant-pack: set MUROVANT_PACKER (tools/web-build.sh does)")
    endif()
    set(murovant_packer ${MUROVANT_PACKER})
    set(murovant_packer_dependency ${MUROVANT_PACKER})
else()
    add_executable(murovant-pack tools/murovant-pack/main.cpp)
    target_link_libraries(murovant-pack PRIVATE murovant_platform)
    set(murovant_packer $<TARGET_FILE:murovant-pack>)
    set(murovant_packer_dependency murovant-pack)
endif()

set(murovant_content_files)

# murovant_render_svgs(<out-var> <source-folder> <target-folder> [QUANTIZE]): a PNG in the target folder
# for each SVG of the source folder that is not a piece; QUANTIZE reduces each to 256 colours. A linked
# SVG is rendered where its file lies, so that the pieces beside it are found (the renderer loads no
# file from outside the drawing's own folder).
function(murovant_render_svgs out source target)
    cmake_parse_arguments(PARSE_ARGV 3 arg "QUANTIZE" "" "")
    file(GLOB svgs CONFIGURE_DEPENDS ${source}/*.svg)
    set(pngs)
    foreach(svg ${svgs})
        get_filename_component(stem ${svg} NAME_WE)
        if(stem MATCHES "^_")
            continue()
        endif()
        get_filename_component(drawing ${svg} REALPATH)
        get_filename_component(home ${drawing} DIRECTORY)
        file(GLOB pieces CONFIGURE_DEPENDS ${home}/_*.svg)
        set(png ${target}/${stem}.png)
        set(quantize)
        if(arg_QUANTIZE)
            set(quantize COMMAND ${MUROVANT_PNGQUANT} --speed 1 --force --output ${png} ${png})
        endif()
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${target}
            COMMAND ${MUROVANT_RSVG_CONVERT} --format png --output ${png} ${drawing}
            ${quantize}
            DEPENDS ${drawing} ${pieces}
            WORKING_DIRECTORY ${home}
            COMMENT "Rendering ${stem}.svg"
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    set(${out} ${pngs} PARENT_SCOPE)
endfunction()

# murovant_copy(<source> <target>): copies one file into the content.
function(murovant_copy source target)
    add_custom_command(
        OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
        DEPENDS ${source}
        VERBATIM)
    set(murovant_content_files ${murovant_content_files} ${target} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE manifests CONFIGURE_DEPENDS ${MUROVANT_ASSETS_DIR}/packages/*/package.json)
foreach(manifest ${manifests})
    get_filename_component(folder ${manifest} DIRECTORY)
    file(RELATIVE_PATH package ${MUROVANT_ASSETS_DIR}/packages ${folder})
    # The spot cards come with the start batch, one per spot: 256 colours keep the batch light, and at
    # a card's size the difference does not show.
    set(quantize)
    if(package STREQUAL "assets/spotImages")
        set(quantize QUANTIZE)
    endif()
    murovant_render_svgs(rendered ${folder} ${CMAKE_BINARY_DIR}/rendered/${package} ${quantize})
    file(GLOB files CONFIGURE_DEPENDS ${folder}/*.png ${folder}/*.wav)
    # One part per screen keeps each screen's symbols in a file of its own; merged in name order.
    file(GLOB parts CONFIGURE_DEPENDS ${folder}/*.symbols.json)
    list(SORT parts)
    set(part_args)
    foreach(part ${parts})
        list(APPEND part_args --part ${part})
    endforeach()
    set(out ${MUROVANT_CONTENT_DIR}/${package}.mvp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${murovant_packer} --manifest ${manifest} ${part_args} --out ${out} ${files} ${rendered}
        DEPENDS ${manifest} ${parts} ${files} ${rendered} ${murovant_packer_dependency}
        COMMENT "Packing ${package}.mvp"
        VERBATIM)
    list(APPEND murovant_content_files ${out})
endforeach()

murovant_render_svgs(images ${MUROVANT_ASSETS_DIR}/images ${MUROVANT_CONTENT_DIR}/images)
list(APPEND murovant_content_files ${images})
file(GLOB copied CONFIGURE_DEPENDS ${MUROVANT_ASSETS_DIR}/images/*.png ${MUROVANT_ASSETS_DIR}/sounds/*.wav)
foreach(source ${copied})
    file(RELATIVE_PATH relative ${MUROVANT_ASSETS_DIR} ${source})
    murovant_copy(${source} ${MUROVANT_CONTENT_DIR}/${relative})
endforeach()
# The fonts come from Debian's package, so every machine, and the web build, lays out and draws the
# same glyphs.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    set(source /usr/share/fonts/truetype/dejavu/${font})
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "${source} is missing: run ./test or tools/install-deps.sh first")
    endif()
    murovant_copy(${source} ${MUROVANT_CONTENT_DIR}/fonts/${font})
endforeach()
murovant_copy(${MUROVANT_ASSETS_DIR}/config.xml ${MUROVANT_CONTENT_DIR}/config.xml)
murovant_copy(${MUROVANT_ASSETS_DIR}/settings.json ${MUROVANT_CONTENT_DIR}/settings.json)

add_custom_target(murovant_content ALL DEPENDS ${murovant_content_files})
