ln found.txt notes.txt
