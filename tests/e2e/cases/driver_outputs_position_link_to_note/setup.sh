ln -s notes.txt pos
