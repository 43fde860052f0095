" qtav-lsp for Vim. Source this file from your vimrc; it registers the
" server with whichever of these clients is installed:
"   vim-lsp (prabirshrestha/vim-lsp), ALE, or yegappan/lsp.
" Settings: g:qtav_lsp_settings = {'tavpath': [...], 'defines': ['DEBUG=1']}
let s:cmd = get(g:, 'qtav_lsp_program', 'qtav-lsp')
let s:settings = get(g:, 'qtav_lsp_settings', {})

augroup qtav_lsp
  autocmd!
  autocmd BufNewFile,BufRead *.q setfiletype q
  if exists('*lsp#register_server') || exists('g:lsp_loaded')
    autocmd User lsp_setup call lsp#register_server({
          \ 'name': 'qtav-lsp',
          \ 'cmd': {server_info -> [s:cmd]},
          \ 'allowlist': ['q'],
          \ 'initialization_options': s:settings,
          \ 'workspace_config': {'qtav': s:settings},
          \ })
  endif
augroup END

if exists('*ale#linter#Define') || exists('g:loaded_ale')
  call ale#linter#Define('q', {
        \ 'name': 'qtav-lsp',
        \ 'lsp': 'stdio',
        \ 'executable': s:cmd,
        \ 'command': '%e',
        \ 'project_root': {buffer -> fnamemodify(bufname(buffer), ':p:h')},
        \ 'initialization_options': s:settings,
        \ })
endif

if exists('*LspAddServer')
  call LspAddServer([{'name': 'qtav-lsp', 'filetype': ['q'], 'path': s:cmd, 'args': [],
        \ 'initializationOptions': s:settings}])
endif
