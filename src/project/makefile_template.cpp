/*
 * Holds the starter makefile as a list of lines without line ends, the shape in which the "Setup
 * root.inf" window hands it to its makefile box. The rules in the text chain together: each C file
 * is piped through PP, CC and AS into an object file, LN links the objects into tmp/bytecode.bin,
 * and LD packs that into $(NAME).app. Nothing here fills in the XXXX places; they reach the user
 * as they stand.
 */
#include "makefile_template.h"

namespace vantrel {

// The list is built on the first call and shared by later ones, so the reference stays valid while
// the program runs. Doubled backslashes and escaped quotes belong to C++ only: the makefile gets
// single ones. An empty entry becomes a blank line between rules. NAME is used in several rules:
// with NAME = hello, "all" asks for hello.app and "clean" removes it.
const QStringList &makefileTemplate()
{
    // Recipe lines start with a real tab: make requires it.
    static const QStringList lines = {
        QStringLiteral(
            "#----------------------------------------------------------------------------------------------------"),
        QStringLiteral("#"),
        QStringLiteral("#      Edit the spots with the 4 XXXX to make it to your Liking"),
        QStringLiteral("#"),
        QStringLiteral(
            "#----------------------------------------------------------------------------------------------------"),
        QStringLiteral(""),
        QStringLiteral("# set this to where Cybiko SDK actually resides"),
        QStringLiteral("#CYBIKO_SDK = C:\\Program Files\\Cybiko Inc\\Cybiko SDK"),
        QStringLiteral(""),
        QStringLiteral("# you may also want to change this..."),
        QStringLiteral("NAME = XXXX"),
        QStringLiteral("OBJ = src/XXXX"),
        QStringLiteral("# i didnt set the one below up but my programs still run, but better be safe than sorry"),
        QStringLiteral("RES = XXXX"),
        QStringLiteral(""),
        QStringLiteral("PP = vcpp"),
        QStringLiteral("CC = vcc1"),
        QStringLiteral("AS = vas"),
        QStringLiteral("LN = vlink"),
        QStringLiteral("LD = filer"),
        QStringLiteral("RM = vrm"),
        QStringLiteral(""),
        QStringLiteral(".SUFFIXES : .c"),
        QStringLiteral(""),
        QStringLiteral("all : $(NAME).app"),
        QStringLiteral(""),
        QStringLiteral("# You must add to archive \"$(CYBIKO_SDK)\"/lib/main.e ,"),
        QStringLiteral("# your bytecode and application resources"),
        QStringLiteral("# (*.pic better place first)."),
        QStringLiteral("# *.spl - splash screen."),
        QStringLiteral("# *.help - help file."),
        QStringLiteral("# *.inf - information for programm manager."),
        QStringLiteral("# For more details see filer.exe manual."),
        QStringLiteral("$(NAME).app : tmp/bytecode.bin $(RES)"),
        QStringLiteral("\t@echo building app archive..."),
        QStringLiteral("\t@$(LD) a $@ @res/filer.list tmp/bytecode.bin \"$(CYBIKO_SDK)\"/lib/main.e"),
        QStringLiteral(""),
        QStringLiteral("tmp/bytecode.bin : $(OBJ)"),
        QStringLiteral("\t@echo linking ..."),
        QStringLiteral("\t@$(LN) -o $@ src/*.o"),
        QStringLiteral(""),
        QStringLiteral(".c.o :"),
        QStringLiteral("\t@echo compiling $<..."),
        QStringLiteral("\t@$(PP) -I\"$(CYBIKO_SDK)\"/inc $< | $(CC) | $(AS) -O -o $@"),
        QStringLiteral(""),
        QStringLiteral("src/XXXX.o : src/XXXX.h"),
        QStringLiteral(""),
        QStringLiteral("clean :"),
        QStringLiteral("\t@echo cleaning..."),
        QStringLiteral("\t@$(RM) -f tmp/*.* src/*.o $(NAME).app"),
        QStringLiteral(""),
        QStringLiteral("new : clean all"),
    };
    // Handed out as const, since a change made by one caller would show up in the template for the
    // next.
    return lines;
}

} // namespace vantrel
