" qtav-lsp for Vim. Source this file from your vimrc; once the plugins are
" loaded it registers the server with whichever of these clients is there:
" vim-lsp (prabirshrestha/vim-lsp), ALE, or yegappan/lsp.
" Settings: g:qtav_lsp_settings = {'tavpath': [...], 'defines': ['DEBUG=1']}
"           g:qtav_lsp_program  = 'qtav-lsp'
function! s:settings() abort
  return get(g:, 'qtav_lsp_settings', {})
endfunction

function! s:program() abort
  return get(g:, 'qtav_lsp_program', 'qtav-lsp')
endfunction

function! s:register_vim_lsp() abort
  call lsp#register_server({
        \ 'name': 'qtav-lsp',
        \ 'cmd': {server_info -> [s:program()]},
        \ 'allowlist': ['q'],
        \ 'initialization_options': s:settings(),
        \ 'workspace_config': {'qtav': s:settings()},
        \ })
endfunction

function! s:register_others() abort
  if exists('g:loaded_ale')
    call ale#linter#Define('q', {
          \ 'name': 'qtav-lsp',
          \ 'lsp': 'stdio',
          \ 'executable': s:program(),
          \ 'command': '%e',
          \ 'project_root': {buffer -> fnamemodify(bufname(buffer), ':p:h')},
          \ 'initialization_options': s:settings(),
          \ })
  endif
  if exists('*LspAddServer')
    call LspAddServer([{'name': 'qtav-lsp', 'filetype': ['q'], 'path': s:program(), 'args': [],
          \ 'initializationOptions': s:settings()}])
  endif
endfunction

augroup qtav_lsp
  autocmd!
  autocmd BufNewFile,BufRead *.q setfiletype q
  autocmd User lsp_setup call s:register_vim_lsp()
  autocmd VimEnter * call s:register_others()
augroup END
