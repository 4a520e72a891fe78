# Finishes the browser edition's page folder after each link (cmake -P, with SOURCE the web/ folder
# and PAGE the page folder): the page gets the version of each file it loads, so a browser may keep
# a file for good and a new build is loaded at once; every file gets a gzip twin for the server.
foreach(name js wasm data)
    file(SHA256 "${PAGE}/murovant-web.${name}" hash)
    string(SUBSTRING "${hash}" 0 16 MUROVANT_WEB_${name}_VERSION)
endforeach()
configure_file("${SOURCE}/index.html" "${PAGE}/index.html" @ONLY)
configure_file("${SOURCE}/favicon.svg" "${PAGE}/favicon.svg" COPYONLY)
foreach(name index.html favicon.svg murovant-web.js murovant-web.wasm murovant-web.data)
    file(ARCHIVE_CREATE OUTPUT "${PAGE}/${name}.gz" PATHS "${PAGE}/${name}" FORMAT raw
         COMPRESSION GZip COMPRESSION_LEVEL 9)
endforeach()
