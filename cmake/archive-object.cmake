# cmake -P: links the library's objects into the archive's one object, in
# which only the interface's calls stay global.
#   -DLINKER= -DNM= -DOBJCOPY= -DSYMBOLS=calls.txt -DOUTPUT=out.o -DOBJECTS=a.o;b.o
# GCC gives a static member of a class template (the tables' kept words) a
# binding of its own, one per process, that objcopy cannot make local: such
# symbols are made weak first. The groups that would merge the library's
# template code with a caller's of the same name are dissolved.
execute_process(COMMAND ${LINKER} -r -o ${OUTPUT}.whole ${OBJECTS} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} --defined-only ${OUTPUT}.whole OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+ u [^\n]+" unique "${symbols}")
list(TRANSFORM unique REPLACE "^.* u " "")
list(JOIN unique "\n" unique)
file(WRITE ${OUTPUT}.unique "${unique}\n")
execute_process(COMMAND ${OBJCOPY} --remove-section=.group --weaken-symbols=${OUTPUT}.unique ${OUTPUT}.whole
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --keep-global-symbols=${SYMBOLS} ${OUTPUT}.whole ${OUTPUT}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUTPUT}.whole ${OUTPUT}.unique)
