" Q sources of the TAV editor's macro language.
autocmd BufNewFile,BufRead *.q,*.Q setfiletype q
