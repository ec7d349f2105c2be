# Sanitizer builds instrument every target, so that the plug-in, its tests and the bundled host
# agree on one runtime.
if(VANTOR_SANITIZE)
    add_compile_options(-fsanitize=${VANTOR_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VANTOR_SANITIZE})
endif()
